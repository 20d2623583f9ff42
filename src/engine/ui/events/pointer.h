// One finger or mouse button, and the events that its moves, presses and releases make.
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/events/event_data.h"

namespace lantern {

class Pointer {
 public:
  Pointer(int id, PointerEventData::Button button);

  int GetId() const { return _event->pointerId; }
  bool IsPressed() const { return _pressed; }
  // As of its last move.
  bool IsOverUi() const { return _overUi; }

  // Once a frame, before the calls below. `hit` is the topmost object at `position`. Drags while pressed.
  void MoveTo(Vector2 position, Holon* hit);
  void Press();
  void Release();
  // A release that neither clicks nor drops.
  void Cancel();
  void Scroll(Vector2 notches);
  // Exits everything that it was over.
  void Leave();

 private:
  void Hover(Holon* hit);
  void Drag();
  void BeginDrag();
  void CountClick();
  void SendUp();
  void EndPress();

  std::shared_ptr<PointerEventData> _event = std::make_shared<PointerEventData>();
  std::vector<Handle<Holon>> _hovered;  // from the hit up to its root
  Handle<Holon> _upTarget;
  Handle<Holon> _clickTarget;
  Handle<Holon> _lastPressed;
  double _lastPressTime = 0;
  bool _placed = false;
  bool _pressed = false;
  bool _overUi = false;
};

}  // namespace lantern
