/*
 * Advances one time per clock and samples the keyframed curve at it, leaving the result in Value
 * for the followers to read. Add and ReStart set it running; it stops past the last key without
 * Loop, or when the last follower leaves. Clocks with a group id share a static registry, which
 * OnStart fills, OnDestroy trims and GetCurveByGroupId reads.
 */
#include "widgets/curve_tweens/simple_curve_tween_curve.h"

#include <algorithm>

#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "widgets/curve_tweens/simple_curve_tween_base.h"

namespace lantern {

std::map<std::string, Handle<SimpleCurveTweenCurve>, std::less<>>& SimpleCurveTweenCurve::Registry() {
  static std::map<std::string, Handle<SimpleCurveTweenCurve>, std::less<>> registry;
  return registry;
}

void SimpleCurveTweenCurve::OnStart() {
  const std::vector<CurveKey>& keys = AnimationCurve.GetKeys();
  if (keys.size() < 2) {
    Logger::Error("LoopCurveTweenCurve Error, lastIndex < 1");
    return SetEnabled(false);
  }
  beginTime = keys.front().time;
  beginValue = keys.front().value;
  finishTime = keys.back().time;
  finishValue = keys.back().value;
  if (!GroupId.empty()) Registry().insert_or_assign(GroupId, this);
}

void SimpleCurveTweenCurve::OnFrame() {
  if (!_run) return;
  _current += Clock::Delta();
  Value = AnimationCurve.Evaluate(_current);
  // With Loop the time grows without being wrapped here, so any repetition comes from Evaluate.
  // Without it, and with a last key at 1, a time of exactly 1 still runs on and 1.02 finishes.
  if (Loop || !(_current > finishTime)) return;
  // Cleared before the scripts run, so that a ReStart from one of them is not undone.
  _run = false;
  // Finishing runs scripts, which may change the followers, and a failing one must not keep the others
  // from their end.
  for (const Handle<SimpleCurveTweenBase>& child : std::vector(_childList)) {
    RunGuarded([&] {
      if (child) child->DoFinish();
    });
  }
}

void SimpleCurveTweenCurve::OnDestroy() {
  if (GroupId.empty()) return;
  // A later clock of the same id may have taken the entry over.
  const auto entry = Registry().find(GroupId);
  if (entry != Registry().end() && (!entry->second || entry->second.Get() == this)) Registry().erase(entry);
}

void SimpleCurveTweenCurve::ReStart() {
  _current = 0;
  Value = AnimationCurve.Evaluate(0);
  _run = true;
}

void SimpleCurveTweenCurve::Add(SimpleCurveTweenBase* com) {
  _childList.emplace_back(com);
  _run = true;
}

void SimpleCurveTweenCurve::Remove(SimpleCurveTweenBase* com) {
  const auto found =
      std::ranges::find_if(_childList, [com](const auto& child) { return child.Get() == com; });
  if (found != _childList.end()) _childList.erase(found);
  if (_childList.empty()) _run = false;
}

SimpleCurveTweenCurve* SimpleCurveTweenCurve::GetCurveByGroupId(std::string_view groupId) {
  const auto entry = Registry().find(groupId);
  return entry != Registry().end() ? entry->second.Get() : nullptr;
}

}  // namespace lantern
