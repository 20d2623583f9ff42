// Turns the player's pointers and keys into UI events, once a frame, and keeps the one selected object.
#pragma once

#include "engine/ui/events/event_data.h"

namespace lantern {

// It is always there and needs no set-up.
class EventSystem {
 public:
  // How many pixels a pressed pointer moves before the press becomes a drag.
  static constexpr float kDragThreshold = 10;

  static Holon* GetSelected();
  // Tells the old object and then the new one, passing on `cause`. Null selects nothing. A call from inside
  // those two notifications is ignored.
  static void SetSelected(Holon* object, BaseEventData* cause = nullptr);

  // Whether the mouse or any finger was over a UI element in this frame's events.
  static bool IsPointerOverUi();
  // The same for one pointer, by its `pointerId`.
  static bool IsPointerOverUi(int pointerId);
};

}  // namespace lantern
