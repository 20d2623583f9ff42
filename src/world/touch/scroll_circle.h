// The joystick's round scroll view: it jumps under the finger, keeps its knob inside a circle and goes back
// to its rest place when the finger lifts.
#pragma once

#include "engine/ui/controls/scroll_view.h"

namespace lantern {

// Its content is the knob, and its child "Image_RockerBG" the circle, whose half width is the radius.
class ScrollCircle final : public ScrollView, public PointerUpHandler {
 public:
  void OnStart() override;
  // The press places the stick; the scroll view's own handling of it is left out.
  void OnInitializePotentialDrag(PointerEventData* event) override;
  void OnDrag(PointerEventData* event) override;
  void OnPointerUp(PointerEventData* event) override;

  // Takes the present place as the rest place.
  void GetDefaultPosition();

  float mRadius = 0;
  Handle<RectTransform> mThisRectTransform;
  Vector2 mDefaultPosition;
};

}  // namespace lantern
