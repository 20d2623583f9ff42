/*
 * Starts tweens over floats and vectors and adjusts them through plain pointers, for callers that
 * may hold no tween. The setters ignore a null tween. Kill and Pause take a value instead of a
 * tween and pass it on to Tweens.
 */
#include "core/tween_util.h"

#include "core/logger.h"
#include "engine/tween/tweens.h"

namespace lantern {

TweenPtr TweenUtil::TweenFloat(float start, float end, float duration, Callback<void(float)> onUpdate) {
  // Only the float form sets a linear ease; the vector forms keep the one that Tweens::Between
  // gives them.
  return Tweens::Between(start, end, duration, std::move(onUpdate))->SetEase(Ease::Linear);
}

TweenPtr TweenUtil::TweenVector2(Vector2 start, Vector2 end, float duration,
                                 Callback<void(Vector2)> onUpdate) {
  return Tweens::Between(start, end, duration, std::move(onUpdate));
}

TweenPtr TweenUtil::TweenVector3(Vector3 start, Vector3 end, float duration,
                                 Callback<void(Vector3)> onUpdate) {
  return Tweens::Between(start, end, duration, std::move(onUpdate));
}

void TweenUtil::SetEase(Tween* tween, Ease ease) {
  if (tween) tween->SetEase(ease);
}

void TweenUtil::SetDelay(Tween* tween, float delay) {
  if (tween) tween->SetDelay(delay);
}

void TweenUtil::SetLoops(Tween* tween, int loops) {
  if (tween) tween->SetLoops(loops);
}

void TweenUtil::SetLoops(Tween* tween, int loops, bool yoyo) {
  if (tween) tween->SetLoops(loops, yoyo ? LoopKind::Yoyo : LoopKind::Restart);
}

void TweenUtil::SetTarget(Tween* tween, Value target) {
  if (tween) tween->SetTarget(std::move(target));
}

void TweenUtil::OnComplete(Tween* tween, Callback<void()> action) {
  // Unlike the form below, which ignores a null tween silently, this one logs an error.
  if (!tween) return Logger::Error("Can not find Tweener, by TweenUtil.OnComplete Function。");
  tween->OnComplete(std::move(action));
}

void TweenUtil::OnComplete(Tween* tween, Callback<void(Value)> action, Value self) {
  // It stays known as the script's, so that the tween dies with that script's state.
  if (tween) tween->OnComplete({[action, self] { action(self); }, action.GetId(), action.GetScript()});
}

void TweenUtil::Kill(const Value& target) { Tweens::Kill(target); }

int TweenUtil::Pause(const Value& targetOrId) { return Tweens::Pause(targetOrId); }

}  // namespace lantern
