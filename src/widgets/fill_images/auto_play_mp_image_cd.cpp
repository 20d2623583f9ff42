/*
 * Slides a value bar down from its last value to a new one on the real-time clock, with a marker
 * following its edge. SetEndTime stores the move and draws at once; OnFrame redraws until the
 * slide is done and from then on holds imageBegin at the new value. During a fall imageEnd stays
 * at the last value, and it drops when the time is up.
 */
#include "widgets/fill_images/auto_play_mp_image_cd.h"

#include "engine/base/clock.h"
#include "engine/base/number_text.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

void AutoPlayMpImageCD::SetEndTime(float left, double nowNum, double lastNum, double totalNum,
                                   float totalPosX, float minFill, float maxFill, bool showText) {
  _endCD = double(Clock::RealTime()) + left;
  _totalTime = left;
  _nowNum = nowNum;
  _lastNum = lastNum;
  _totalNum = totalNum;
  _totalPosX = totalPosX;
  _minFill = minFill;
  _maxFill = maxFill;
  _isShowText = showText;
  _cdDone = false;
  _setFirst = true;
  Redraw();
}

void AutoPlayMpImageCD::Redraw() {
  Image& moving = Require(imageBegin);
  Image& trailing = Require(imageEnd);
  Holon& marker = Require(obj);
  const double remaining = _endCD - double(Clock::RealTime());
  // Runs once for each SetEndTime, putting both bars at the old value before the slide.
  if (std::exchange(_setFirst, false)) {
    const auto last = static_cast<float>(_lastNum / _totalNum);
    moving.SetFillAmount(last);
    trailing.SetFillAmount(last);
    if (_isShowText) Require(ShowText).SetText(NumberText(_nowNum) + "/" + NumberText(_totalNum));
    marker.SetActive(false);
  }
  const auto now = static_cast<float>(_nowNum / _totalNum);
  if (_nowNum < _lastNum) {
    if (remaining >= 0) {
      const float share = static_cast<float>(remaining) / _totalTime;
      // With a total of 100, a fall from 80 to 50 is at 0.5 + 30 * 0.5 / 100 = 0.65 at half time;
      // a `_totalPosX` of 200 then puts the marker at 130.
      const auto fill = static_cast<float>(_nowNum / _totalNum + (_lastNum - _nowNum) * share / _totalNum);
      moving.SetFillAmount(fill);
      marker.GetTransform()->SetLocalPosition({fill * _totalPosX, 0, 0});
      marker.SetActive(_minFill <= fill && fill <= _maxFill);
    } else {
      // Only the trailing bar is set here; OnFrame brings imageBegin to the exact end on the next
      // frame.
      trailing.SetFillAmount(now);
      _cdDone = true;
      marker.SetActive(false);
    }
  } else {
    // A rise is not a slide: it shows at once, and keeps showing until the next move.
    marker.SetActive(false);
    moving.SetFillAmount(now);
    trailing.SetFillAmount(now);
  }
}

void AutoPlayMpImageCD::OnStart() {
  for (Handle<Image>* bar : {&imageBegin, &imageEnd}) {
    if (*bar) continue;
    *bar = GetHolon()->GetComponent<Image>();
    if (!*bar) continue;
    (*bar)->SetFillMethod(Image::FillMethod::Horizontal);
    (*bar)->SetFillAmount(0);
  }
}

void AutoPlayMpImageCD::OnFrame() {
  if (!imageBegin || !imageEnd) return;
  if (!_cdDone) {
    Redraw();
  } else {
    imageBegin->SetFillAmount(static_cast<float>(_nowNum / _totalNum));
  }
}

}  // namespace lantern
