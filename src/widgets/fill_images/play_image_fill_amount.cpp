/*
 * Drives an image's fill from the real-time clock in one of two modes. Both setters store their
 * numbers through Begin, which also clears the done flag, and OnFrame redraws for as long as that
 * flag stays clear. The progress mode sets the flag when its total has run out, while the growing
 * mode keeps redrawing.
 */
#include "widgets/fill_images/play_image_fill_amount.h"

#include "core/date_util.h"
#include "engine/base/clock.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

void PlayImageFillAmount::SetFilText(float onTime, float nEndTime, float nTime, int fillMethod,
                                     float amount) {
  Begin(onTime, nTime, fillMethod, false);
  _totalTime = nEndTime;
  _fillAmount = amount;
}

void PlayImageFillAmount::SetFillaMount(float onTime, float nEndTime, float nLastTime, int fillMethod, float,
                                        float nGameBeiginTime) {
  Begin(onTime, nLastTime, fillMethod, true);
  _endTime = nEndTime;
  _gameBeginTime = nGameBeiginTime;
}

void PlayImageFillAmount::Begin(float onTime, float beginTime, int fillMethod, bool isFill) {
  Require(image).SetFillMethod(static_cast<Image::FillMethod>(fillMethod));
  _onTime = onTime;
  _beginTime = beginTime;
  _isFill = isFill;
  _cdDone = false;
}

void PlayImageFillAmount::UpdateShow() {
  Image& filled = Require(image);
  const double now = double(Clock::RealTime());
  // With a begin of 100, an end of 200 and both other terms 0, a clock of 150 gives 0.5 and a
  // clock of 250 gives 1.5.
  if (_isFill) {
    // Never clamped and never done. Equal clock values divide by zero, which the fill setter makes empty.
    ShowFill(filled,
             static_cast<float>((_onTime + now - _beginTime - _gameBeginTime) / (_endTime - _beginTime)));
    return;
  }
  // With 3 seconds already passed at clock 100 and a total of 10, a clock of 105 gives 8: the fill
  // is 0.8 and the text shows 2 seconds.
  const double passed = now - _beginTime + _onTime;
  if (passed <= _totalTime) {
    ShowFill(filled, static_cast<float>(passed / _totalTime));
    Require(ShowTime).SetText(DateUtil::FormatTime(_totalTime - passed, ":"));
  } else {
    ShowFill(filled, _fillAmount);
    Require(ShowTime).SetText(DateUtil::FormatTime(0, ":"));
    _cdDone = true;
  }
}

void PlayImageFillAmount::ShowFill(Image& filled, float fill) {
  filled.SetFillAmount(fill);
  if (filled.GetType() == Image::Type::Sliced)
    filled.GetRectTransform()->SetSizeWithCurrentAnchors(0, filled.GetFillAmount() * _origWidth);
}

void PlayImageFillAmount::OnStart() {
  if (!image) {
    image = GetHolon()->GetComponent<Image>();
    if (!image) return;
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(_beginFill);
  }
  if (image->GetType() != Image::Type::Sliced) return;
  // The full width has to be read before the next line shrinks the rect, because ShowFill takes
  // its shares from this value.
  _origWidth = image->GetRectTransform()->GetRect().width;
  image->GetRectTransform()->SetSizeWithCurrentAnchors(0, image->GetFillAmount() * _origWidth);
}

void PlayImageFillAmount::OnFrame() {
  if (image && !_cdDone) UpdateShow();
}

}  // namespace lantern
