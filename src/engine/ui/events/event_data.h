// What a handler is told about a pointer, a move of the selection or any other UI event.
#pragma once

#include <memory>

#include "engine/scene/holon.h"

namespace lantern {

// Make all of these with std::make_shared: scripts may keep them. The event system reuses one for each
// pointer.
class BaseEventData : public std::enable_shared_from_this<BaseEventData> {
 public:
  virtual ~BaseEventData() = default;

  // A handler of the update-selected event sets this to keep the frame's keys from navigating, submitting and
  // cancelling.
  bool used = false;
};

enum class MoveDirection { Left, Up, Right, Down, None };

// Of length 1, or zero for no direction.
Vector2 ToVector(MoveDirection direction);

class AxisEventData final : public BaseEventData {
 public:
  explicit AxisEventData(MoveDirection direction = MoveDirection::None) : moveDir(direction) {}

  Vector2 GetMoveVector() const { return ToVector(moveDir); }

  MoveDirection moveDir;
};

// Positions are screen pixels from the bottom left.
class PointerEventData final : public BaseEventData {
 public:
  // A finger counts as the left button.
  enum class Button { Left, Right, Middle };

  bool IsPrimary() const { return button == Button::Left; }

  int pointerId = 0;  // fingers count from 0; the mouse's buttons are -1, -2 and -3
  Button button = Button::Left;
  Vector2 position;
  Vector2 delta;  // since the last event
  Vector2 pressPosition;
  Vector2 scrollDelta;  // notches; y is positive away from the player
  int clickCount = 0;   // of quick presses in a row on one object

  Handle<Holon> pointerEnter;     // the topmost object under the pointer
  Handle<Holon> rawPointerPress;  // the one that was under it at the press
  Handle<Holon> pointerPress;     // the one that took the press
  Handle<Holon> pointerDrag;      // the one that takes the drag

  bool dragging = false;
  bool eligibleForClick = false;
  // A handler of the potential drag clears this to be dragged from the first pixel.
  bool useDragThreshold = true;
};

}  // namespace lantern
