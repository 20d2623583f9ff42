/*
 * Runs a cool-down against an end time on the real-time clock. SetEndCD stores the end and the
 * mode and draws at once, and OnFrame redraws until `_cdDone` is set. Each redraw works from the
 * time remaining instead of adding up frames, so a long frame costs no accuracy. The text shows
 * charges or seconds, depending on the flags and `_showNum`.
 */
#include "widgets/fill_images/auto_play_image_cd.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/number_text.h"
#include "engine/math/scalar.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

void AutoPlayImageCD::SetEndCD(float left, bool isAdd, int fillMethod, float amount, int64_t nShowNum) {
  Image& filled = Require(image);
  _isAdd = isAdd;
  _fillAmount = amount;
  filled.SetFillMethod(static_cast<Image::FillMethod>(fillMethod));
  _endCD = double(Clock::RealTime()) + left;
  _totalTime = left;
  _showNum = nShowNum;
  _cdDone = false;
  UdpateShow();
}

void AutoPlayImageCD::StopAnim(float stopFillAmount) {
  _cdDone = true;
  if (image) image->SetFillAmount(stopFillAmount);
}

void AutoPlayImageCD::CanShowCD(bool showCD, bool showTextBack) {
  _isShowCD = showCD;
  _isShowTextBack = showTextBack;
}

void AutoPlayImageCD::UdpateShow() {
  Image& filled = Require(image);
  const double remaining = _endCD - double(Clock::RealTime());
  const bool isRunning = remaining >= 0;
  // A total of 0 divides to infinity or NaN, which the image's fill setter turns into an end.
  if (_isAdd) {
    // With an amount of 1 and a total of 10, 4 seconds left give 1 - 0.4 = 0.6.
    filled.SetFillAmount(isRunning ? _fillAmount - static_cast<float>(remaining) / _totalTime : _fillAmount);
  } else {
    filled.SetFillAmount(isRunning ? static_cast<float>(remaining) / _totalTime : 0);
  }
  if (!isRunning) _cdDone = true;

  if (_isShowTextBack && _showNum != 0) {
    // The fill is read back from the image, and a charge that has begun counts whole: 0.41 of 5 is
    // 2.05, shown as 3/5.
    const int64_t charges = Saturate<int64_t>(std::ceil(double(filled.GetFillAmount()) * double(_showNum)));
    Require(ShowCD).SetText(std::to_string(charges) + "/" + std::to_string(_showNum));
    return;
  }
  if (!_isShowCD || !ShowCD) return;
  std::string shown;
  if (_isShowTextBack) {
    // Rounded up, so 3.2 seconds left show as 4.
    shown = isRunning ? std::to_string(Saturate<int64_t>(std::ceil(remaining))) : "0";
  } else {
    shown = isRunning ? std::to_string(Saturate<int64_t>(_totalTime - remaining)) : ShortestText(_totalTime);
  }
  if (_postfix) shown += *_postfix;
  ShowCD->SetText(shown);
}

void AutoPlayImageCD::OnStart() {
  // An image set beforehand keeps its own fill method and amount.
  if (image) return;
  image = GetHolon()->GetComponent<Image>();
  if (!image) return;
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillAmount(0);
}

void AutoPlayImageCD::OnFrame() {
  if (image && !_cdDone) UdpateShow();
}

}  // namespace lantern
