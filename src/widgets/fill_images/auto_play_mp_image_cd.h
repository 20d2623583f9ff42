// A value bar that slides from its last value to a new one on real time, with a marker at its moving end and
// a trailing bar that catches up when the slide ends.
#pragma once

#include "engine/scene/component.h"

namespace lantern {

class Holon;
class Image;
class Text;

class AutoPlayMpImageCD final : public Component {
 public:
  // A fall slides over `left` seconds; a rise shows at once. Fails without both bars, or without the marker,
  // or without the text while `showText` is set.
  void SetEndTime(float left, double nowNum, double lastNum, double totalNum, float totalPosX, float minFill,
                  float maxFill, bool showText);

  void OnStart() override;
  void OnFrame() override;

  Handle<Holon> obj;
  Handle<Image> imageBegin;
  Handle<Image> imageEnd;
  Handle<Text> ShowText;

 private:
  void Redraw();

  double _endCD = 0;
  float _totalTime = 0;
  double _totalNum = 1;
  double _nowNum = 1;
  double _lastNum = 1;
  bool _cdDone = true;
  bool _setFirst = true;
  float _totalPosX = 0;
  float _minFill = 0;
  float _maxFill = 1;
  bool _isShowText = true;
};

}  // namespace lantern
