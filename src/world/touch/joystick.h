// The movement stick: turns the knob's offset into one of eight directions for the scripts.
#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"
#include "script/lua_function.h"

namespace lantern {

class Transform;

// Tells the direction callback f(dragging, direction) when the direction changes and when the drag ends, and
// the idle callback f(idle) at the start, at every move and at the end of a drag.
class Joystick final : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  void OnBeginDrag(PointerEventData* event) override;
  void OnDrag(PointerEventData* event) override;
  void OnEndDrag(PointerEventData* event) override;

  void SetEventCallback(LuaFunction callback) { _callback = std::move(callback); }
  void SetAutoDoWhenIdleCallback(LuaFunction callback) { _autoDoWhenIdleCallback = std::move(callback); }
  void AutoDoWhenIdleEvent(bool idle);

  // Degrees clockwise on the screen from the right, so up is -90; 0 for a knob in the dead zone.
  float GetDeg() const;
  // Whether the knob is so near the centre that it points nowhere.
  bool IsInDeadZone() const;
  void FireEvent(bool drag);

  Handle<Transform> target;  // the knob, which is also the scroll circle's content
  bool isAutoDoWhenIdleDrag = true;

 private:
  LuaFunction _callback;
  LuaFunction _autoDoWhenIdleCallback;
  int _lastDir = 0;
};

}  // namespace lantern
