// A cool-down sweep on a filled image, on real time, with an optional text of the seconds or charges left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace lantern {

class Image;
class Text;

class AutoPlayImageCD final : public Component {
 public:
  // Empties the image over `left` seconds, or with `isAdd` grows it towards `amount`. A `nShowNum` other than
  // 0 shows charges out of it instead of a time. Fails without an image.
  void SetEndCD(float left, bool isAdd, int fillMethod, float amount, int64_t nShowNum);
  void StopAnim(float stopFillAmount);
  // Whether the time shows, and whether as the time left or the time passed.
  void CanShowCD(bool showCD, bool showTextBack);
  void SetCountDownPostfix(std::optional<std::string> post) { _postfix = std::move(post); }
  // Fails without an image.
  void UdpateShow();

  void OnStart() override;
  void OnFrame() override;

  Handle<Image> image;
  Handle<Text> ShowCD;

 private:
  // A float reading widened: the sum and difference of two floats are exact in double, so the first redraw
  // shows `left` itself.
  double _endCD = 0;
  float _totalTime = 0;
  bool _cdDone = true;
  bool _isAdd = false;
  float _fillAmount = 1;
  bool _isShowCD = false;
  std::optional<std::string> _postfix = std::string();
  bool _isShowTextBack = true;
  int64_t _showNum = 0;
};

}  // namespace lantern
