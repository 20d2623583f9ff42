/*
 * Counts game time while `isExcute` is set and draws the fill from it; at `needTime` it empties
 * the image and calls the derived Finish. Finish has to clear `isExcute`, or the timer would start
 * another round from 0.
 */
#include "widgets/fill_images/image_rotate_by_time.h"

#include "engine/base/clock.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "platform/sdk/sdk_manager.h"

namespace lantern {

void TimedImageFill::OnCreate() { _image = GetHolon()->GetComponent<Image>(); }

void TimedImageFill::OnEnable() {
  _timer = 0;
  isExcute = true;
}

void TimedImageFill::OnFrame() {
  if (!isExcute) return;
  _timer += Clock::Delta();
  if (_image) _image->SetFillAmount(FillAt(_timer));
  if (_timer < needTime) return;
  if (_image) _image->SetFillAmount(0);
  _timer = 0;
  Finish();
}

void ImageRotateByTime::Finish() {
  isExcute = false;
  // Taken out before the call, so the callback may set a new one.
  if (const RotationCallback callback = std::exchange(rotationCallBack, nullptr)) callback();
}

void ImageRotationByTime::Finish() {
  SDKManager::ForceStopRecord();
  isExcute = false;
}

}  // namespace lantern
