// A fill that shows progress towards a total with the time left, or grows without end between two clock
// values, on real time. A sliced image shows its fill as a share of its width instead.
#pragma once

#include "engine/scene/component.h"

namespace lantern {

class Image;
class Text;

class PlayImageFillAmount final : public Component {
 public:
  // `onTime` seconds of `nEndTime` had passed at the real time `nTime`; at the end the fill becomes `amount`.
  // The first redraw comes with the next frame. Fails without an image.
  void SetFilText(float onTime, float nEndTime, float nTime, int fillMethod, float amount);
  // Grows from `nLastTime` towards `nEndTime` and past it; `amount` is not used.
  void SetFillaMount(float onTime, float nEndTime, float nLastTime, int fillMethod, float amount,
                     float nGameBeiginTime);
  // Fails without an image, and in the progress mode without the time text.
  void UpdateShow();

  void OnStart() override;
  void OnFrame() override;

  Handle<Image> image;
  Handle<Text> ShowTime;

 private:
  // Fails without an image before anything changes.
  void Begin(float onTime, float beginTime, int fillMethod, bool isFill);
  void ShowFill(Image& filled, float fill);

  float _beginFill = 0;  // of an image that it takes from its own object
  float _origWidth = 0;
  float _onTime = 0;
  float _endTime = 0;
  float _fillAmount = 1;
  bool _cdDone = true;
  float _beginTime = 0;
  float _totalTime = 0;
  bool _isFill = false;
  float _gameBeginTime = 0;
};

}  // namespace lantern
