// Fills the image on its own object over a set time of game time, once each time it is enabled.
#pragma once

#include "engine/base/callback.h"
#include "engine/scene/component.h"

namespace lantern {

class Image;

// Disabling pauses the fill; the next enabling starts it again from 0.
class TimedImageFill : public Component {
 public:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;

  float needTime;
  bool isExcute = false;

 protected:
  explicit TimedImageFill(float time) : needTime(time) {}
  // The fill after `timer` of `needTime` seconds.
  virtual float FillAt(float timer) const = 0;
  // Runs once the time is up and the image is empty again.
  virtual void Finish() = 0;

 private:
  float _timer = 0;
  Handle<Image> _image;
};

// From empty to full, then a one-shot callback.
class ImageRotateByTime final : public TimedImageFill {
 public:
  using RotationCallback = Callback<void()>;

  ImageRotateByTime() : TimedImageFill(5) {}
  void OnDestroy() override { rotationCallBack = nullptr; }

  RotationCallback rotationCallBack;

 private:
  float FillAt(float timer) const override { return timer / needTime; }
  void Finish() override;
};

// From full to empty over a minute of recording, then the voice scripts hear that recording was stopped.
class ImageRotationByTime final : public TimedImageFill {
 public:
  ImageRotationByTime() : TimedImageFill(60) {}

 private:
  float FillAt(float timer) const override { return (needTime - timer) / needTime; }
  void Finish() override;
};

}  // namespace lantern
