// A boss's health as a stack of coloured bars, each worth a fixed amount, whose top bar glides to new values.
#pragma once

#include <string>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace lantern {

class Holon;
class Image;
class Text;

// Bars count from 0 at the bottom; bar k wears `colors[k mod n]`. The top bar is bar `count`. A fill target
// below 0 or above 1 means that the top bar still has to cross into the next bar; the images clamp their
// fills to 0..1, and the crossing waits for the clamped fill to reach exactly 0 or 1.
//
// The blueprint orders the bars next, trailing, top, so that the trailing bar can sit between the other two
// or above both.
class BossBloodstrip final : public Component {
 public:
  // `size` is accepted for the scripts' sake and changes nothing. Without colours, or with bars that hold no
  // health, it logs an error and leaves the strip as it was.
  void InitBlood(int64_t nHPCur, int64_t nHPMax, int64_t BarBlood, std::vector<std::string> imageArray,
                 std::string atlasName, int size, float minShowFile, float maxShowFile);
  // A loss of at most one bar's worth drops the top bar at once and leaves a trailing bar that runs after it;
  // any other change glides.
  void ChangeBlood(int64_t nlast, int64_t nHPCur, int64_t nHPMax);

  void OnFrame() override;

  Handle<Holon> Obj;  // the marker that rides the end of the moving fill
  Handle<Image> currentBar;
  Handle<Image> middleBar;
  Handle<Image> nextBar;
  Handle<Text> countText;
  Handle<Text> bloodText;
  int count = 0;  // full bars beneath the top bar
  float nowBlood = 0;
  float oneBarBlood = 10000;
  int colorIndex = 0;
  std::vector<std::string> colors;
  std::string m_atlaName;
  float slowSpeed = 0.1f;
  float quickSpeed = 1;
  float speed = 0;
  float middleBarSpeed = 0.1f;
  float nowTargetValue = 0;
  float middleTargetValue = 0;
  bool isBloodMove = false;
  int64_t HPCur = 0;
  int64_t HPMax = 0;
  float minFile = 0.05f;
  float maxFile = 0.96f;
  int SizeNum = 346;

 private:
  void MoveNowBar();
  void MoveMiddleBar();
  void SubBlood();
  void AddBlood();

  const std::string& ColorOfBar(int bar) const;
  void SetBarSprite(const Handle<Image>& bar, const std::string& sprite) const;
  void ShowCount(int64_t shown);
  void RefreshBloodText();
  // Shows the marker at that fill while it lies strictly inside the shown range, and hides it elsewhere.
  void PlaceMarker(float fill);
  void SetMarkerShown(bool shown);
  void SetMiddleBarShown(bool shown);
  void PlaceMiddleBar(int aboveNext);
};

}  // namespace lantern
