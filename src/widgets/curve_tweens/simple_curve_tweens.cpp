/*
 * Maps the clock's value onto a position, colour, rotation, scale or size. Init captures the
 * starting state and, except for the scale, notes which components change; UpdateValue then alters
 * only those in `current` and writes the whole of it back. Init has to come first, and where there
 * is a target it relies on IsInvalid having passed, as OnStart ensures.
 */
#include "widgets/curve_tweens/simple_curve_tweens.h"

#include <algorithm>

#include "engine/math/scalar.h"
#include "engine/scene/rect_transform.h"

namespace lantern {

void SimpleCurveTweenAnchoredPosition::Init() {
  current = target->GetAnchoredPosition();
  deltaX = end.x - begin.x;
  // An axis without distance keeps the value read from the target: with `begin` and `end` both 50
  // and the target at 20, it stays at 20.
  changeX = deltaX != 0;
  deltaY = end.y - begin.y;
  changeY = deltaY != 0;
}

void SimpleCurveTweenAnchoredPosition::UpdateValue(float val) {
  if (!target) return;
  // The value is not clamped, so a curve may overshoot: from 10 to 30, 0.5 gives 20 and 1.2 gives
  // 34.
  if (changeX) current.x = deltaX * val + begin.x;
  if (changeY) current.y = deltaY * val + begin.y;
  target->SetAnchoredPosition(current);
}

void SimpleCurveTweenColor::Init() {
  begin = current = target->GetColor();
  changeRed = begin.r != end.r;
  changeGreen = begin.g != end.g;
  changeBlue = begin.b != end.b;
  changeAlpha = begin.a != end.a;
}

void SimpleCurveTweenColor::UpdateValue(float val) {
  if (!target) return;
  // Here an overshoot is cut off: 1.2 gives the end colour itself.
  const float share = std::clamp(val, 0.0f, 1.0f);
  if (changeRed) current.r = Lerp(begin.r, end.r, share);
  if (changeGreen) current.g = Lerp(begin.g, end.g, share);
  if (changeBlue) current.b = Lerp(begin.b, end.b, share);
  if (changeAlpha) current.a = Lerp(begin.a, end.a, share);
  target->SetColor(current);
}

void SimpleCurveTweenMove::Init() {
  begin = current = GetTransform()->GetLocalPosition();
  changeX = end.x != 0;
  changeY = end.y != 0;
  changeZ = end.z != 0;
}

void SimpleCurveTweenMove::UpdateValue(float val) {
  // From 100 with an `end` of 20, a value of 0.5 gives 110.
  if (changeX) current.x = end.x * val + begin.x;
  if (changeY) current.y = end.y * val + begin.y;
  if (changeZ) current.z = end.z * val + begin.z;
  GetTransform()->SetLocalPosition(current);
}

void SimpleCurveTweenRotation::Init() {
  begin = current = GetTransform()->GetLocalEulerAngles();
  changeX = end.x != begin.x;
  changeY = end.y != begin.y;
  changeZ = end.z != begin.z;
}

void SimpleCurveTweenRotation::UpdateValue(float val) {
  if (changeX) current.x = end.x * val + begin.x;
  if (changeY) current.y = end.y * val + begin.y;
  if (changeZ) current.z = end.z * val + begin.z;
  GetTransform()->SetLocalEulerAngles(current);
}

void SimpleCurveTweenScale::Init() { current = GetTransform()->GetLocalScale(); }

void SimpleCurveTweenScale::UpdateValue(float val) {
  // With X_Z and a value of 0.5, x and z become 0.5 and y keeps the scale read by Init.
  const bool x = type == Both || type == X || type == X_Y || type == X_Z;
  const bool y = type == Both || type == Y || type == X_Y || type == Y_Z;
  const bool z = type == Both || type == Z || type == X_Z || type == Y_Z;
  if (x) current.x = val;
  if (y) current.y = val;
  if (z) current.z = val;
  GetTransform()->SetLocalScale(current);
}

void SimpleCurveTweenSize::Init() {
  begin = current = target->GetSizeDelta();
  deltaX = end.x - begin.x;
  changeX = deltaX != 0;
  // A shrinking size has a negative delta: from 100 to 60 it is -40, so 0.5 gives 80.
  deltaY = end.y - begin.y;
  changeY = deltaY != 0;
}

void SimpleCurveTweenSize::UpdateValue(float val) {
  if (!target) return;
  if (changeX) current.x = deltaX * val + begin.x;
  if (changeY) current.y = deltaY * val + begin.y;
  target->SetSizeDelta(current);
}

}  // namespace lantern
