/*
 * Ties a tween to its clock: enabling joins it, disabling leaves it, and each frame hands the
 * clock's Value to the derived UpdateValue until `finish` is set. The clock ends the tween through
 * DoFinish. Play clears `finish` and restarts the clock, which rewinds the shared time for its
 * other followers too.
 */
#include "widgets/curve_tweens/simple_curve_tween_base.h"

#include <algorithm>

namespace lantern {

void SimpleCurveTweenBase::OnStart() {
  if (!CurveGroupId.empty()) Curve = SimpleCurveTweenCurve::GetCurveByGroupId(CurveGroupId);
  if (IsInvalid()) return SetEnabled(false);
  Init();
}

void SimpleCurveTweenBase::OnEnable() {
  if (Curve) Curve->Add(this);
}

void SimpleCurveTweenBase::OnDisable() {
  if (Curve) Curve->Remove(this);
}

void SimpleCurveTweenBase::OnFrame() {
  if (!finish && Curve) UpdateValue(Curve->Value);
}

void SimpleCurveTweenBase::OnDestroy() { _finishCallBacks.clear(); }

void SimpleCurveTweenBase::Play() {
  finish = false;
  if (!IsEnabled() && !IsInvalid()) SetEnabled(true);
  if (Curve) Curve->ReStart();
}

void SimpleCurveTweenBase::RePlay() {
  SetAsBegin();
  Play();
}

void SimpleCurveTweenBase::SetAsBegin() { UpdateValue(Require(Curve.Get()).beginValue); }

void SimpleCurveTweenBase::SetAsFinish() { UpdateValue(Require(Curve.Get()).finishValue); }

void SimpleCurveTweenBase::RemoveOnFinish(const LuaFunction& luafunc) {
  // Only the first equal entry goes, so a function added twice is still called once.
  const auto found = std::ranges::find(_finishCallBacks, luafunc);
  if (found != _finishCallBacks.end()) _finishCallBacks.erase(found);
}

void SimpleCurveTweenBase::DoFinish() {
  finish = true;
  SetAsFinish();
  // A function may add or remove others, or destroy this tween.
  for (const LuaFunction& function : std::vector(_finishCallBacks)) {
    if (function && !function.IsExpired()) function.Call();
  }
}

}  // namespace lantern
