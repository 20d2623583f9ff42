/*
 * Turns drag events into calls of two script callbacks, one for the direction and one for idling.
 * A move and the end of a drag report the direction first, then the idle state. A callback may
 * destroy the joystick or replace itself, so it is copied before the call, and a handle tells
 * whether the joystick is still there for the second one.
 */
#include "world/touch/joystick.h"

#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "world/motion/action_direction.h"

namespace lantern {
namespace {

const Kind& kJoystickKind = Describe<Joystick, Component>("Joystick")
                                .Exported()
                                .Field("target", &Joystick::target)
                                .Field("isAutoDoWhenIdleDrag", &Joystick::isAutoDoWhenIdleDrag)
                                .Method("OnBeginDrag", &Joystick::OnBeginDrag)
                                .Method("OnDrag", &Joystick::OnDrag)
                                .Method("OnEndDrag", &Joystick::OnEndDrag)
                                .Method("SetEventCallback", &Joystick::SetEventCallback)
                                .Method("SetAutoDoWhenIdleCallback", &Joystick::SetAutoDoWhenIdleCallback)
                                .Method("AutoDoWhenIdleEvent", &Joystick::AutoDoWhenIdleEvent);

// Squared local units.
constexpr float kDeadZone = 0.02f;
constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void Joystick::OnBeginDrag(PointerEventData*) { AutoDoWhenIdleEvent(false); }

void Joystick::OnDrag(PointerEventData*) {
  const Handle<Joystick> self = this;
  FireEvent(true);
  if (self) AutoDoWhenIdleEvent(false);
}

void Joystick::OnEndDrag(PointerEventData*) {
  const Handle<Joystick> self = this;
  FireEvent(false);
  if (self) AutoDoWhenIdleEvent(true);
}

void Joystick::AutoDoWhenIdleEvent(bool idle) {
  isAutoDoWhenIdleDrag = idle;
  if (const LuaFunction callback = _autoDoWhenIdleCallback) callback.Call(idle);
}

// The limit is squared, so the radius is about 0.14: a knob at (0.1, 0.05) gives 0.0125 and is
// inside, one at (0.2, 0) gives 0.04 and is outside.
bool Joystick::IsInDeadZone() const {
  if (!target) return true;
  const Vector3 knob = target->GetLocalPosition();
  return knob.x * knob.x + knob.y * knob.y <= kDeadZone;
}

float Joystick::GetDeg() const {
  if (IsInDeadZone()) return 0;
  const Vector3 knob = target->GetLocalPosition();
  // Negating y makes the angle run clockwise: a knob at (0, 1) gives -90.
  return std::atan2(-knob.y, knob.x) * kDegreesPerRadian;
}

void Joystick::FireEvent(bool drag) {
  const LuaFunction callback = _callback;
  if (!callback) return;
  if (!drag) {
    // Forgets the direction, so that the next drag reports its first one even when it is the same.
    _lastDir = ActionDirection::NONE;
    return callback.Call(false, 0);
  }
  // The dead zone alone sends nothing: a knob straight to the right also reads 0 degrees, and means right.
  if (IsInDeadZone()) return;
  const int direction = ActionDirectionUtil::GetDirection8(GetDeg());
  if (direction == _lastDir) return;
  // Stored before the call, since the joystick may be gone after it.
  _lastDir = direction;
  callback.Call(true, direction);
}

}  // namespace lantern
