/*
 * Carries one tween from its delay through its loops to its end. Advance turns the total elapsed
 * time into a loop and a place within it, Show eases that and passes it to the motion, and
 * Complete shows the end, releases the tween and runs its action. Callbacks may kill the tween at
 * almost any step, so whatever is needed afterwards is copied first. A null _motion marks a tween
 * that is over.
 */
#include "engine/tween/tween.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// Frame steps are single-precision, so their sum may fall just short of a duration that they should fill.
constexpr double kTimeTolerance = 1e-6;

const Kind& kTweenKind = Describe<Tween>("Tween");

// A value with neither an object nor a script behind it is never gone.
bool IsGone(const Value& value) {
  if (value.GetShape() == Shape::Object) return !value.GetObject();
  const std::shared_ptr<ScriptValue> script = value.GetScript();
  return script && script->IsExpired();
}

// A key outlives the call that gave it, and borrowed text would not.
Value ToKey(Value value) {
  return value.GetShape() == Shape::Text ? Value::Text(std::string(value.GetText())) : value;
}

}  // namespace

Tween::Tween(std::unique_ptr<TweenMotion> motion, float duration)
    : _motion(std::move(motion)), _firstFrame(Clock::Frame() + 1), _duration(duration > 0 ? duration : 0) {}

TweenPtr Tween::SetEase(Ease ease) {
  _ease = ease;
  return shared_from_this();
}

TweenPtr Tween::SetClock(TweenClock clock) {
  _clock = clock;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
  // The position is worked out from the whole elapsed time, so a new delay midway would make the
  // tween jump.
  if (!_begun) _delay = seconds > 0 ? seconds : 0;
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int loops) { return SetLoops(loops, _loopKind); }

TweenPtr Tween::SetLoops(int loops, LoopKind kind) {
  if (!_begun) {
    _loops = loops == 0 ? 1 : loops;
    _loopKind = kind;
  }
  return shared_from_this();
}

TweenPtr Tween::SetTarget(Value target) {
  if (IsActive()) _target = ToKey(std::move(target));
  return shared_from_this();
}

TweenPtr Tween::SetId(Value id) {
  if (IsActive()) _id = ToKey(std::move(id));
  return shared_from_this();
}

TweenPtr Tween::SetOwner(Object* owner) {
  if (owner && owner->IsDestroyed()) Release();
  if (IsActive()) _owner = Value::Of(owner);
  return shared_from_this();
}

TweenPtr Tween::OnComplete(Callback<void()> action) {
  if (IsActive()) _onComplete = std::move(action);
  return shared_from_this();
}

void Tween::Kill(bool complete) {
  // Clearing the callbacks may drop the last other reference to this tween.
  const TweenPtr keep = shared_from_this();
  if (complete && IsActive() && _loops > 0) {
    Complete();
  } else {
    Release();
  }
}

bool Tween::IsOrphaned() const {
  // Reads _motion, so IsActive checks that it is not null first.
  return IsGone(_owner) || IsGone(_target) || _motion->IsExpired() || IsExpired(_onComplete);
}

bool Tween::HasKey(const Value& key) const { return !key.IsNil() && (_target == key || _id == key); }

void Tween::Advance(double seconds) {
  _elapsed += seconds;
  const double played = _elapsed - _delay;
  if (played < 0) return;
  if (_loops > 0 && played + kTimeTolerance >= static_cast<double>(_duration) * _loops) return Complete();
  // Only an endless tween gets here with no duration, as a finite one has just completed. It shows
  // its end value at each step instead of dividing by 0.
  if (_duration == 0) return Show(0, 1);
  // With a delay of 1 and a duration of 2, 4.5 elapsed seconds are 3.5 played: loop 1 at 0.75,
  // which Yoyo turns into 0.25.
  const double loop = std::floor(played / _duration);
  Show(loop, played / _duration - loop);
}

void Tween::Show(double loop, float time) {
  const bool backward = _loopKind == LoopKind::Yoyo && std::fmod(loop, 2) == 1;
  const auto motion = _motion;  // a callback may kill this very tween
  RunGuarded([&] {
    if (!std::exchange(_begun, true)) motion->Begin();
    motion->Apply(ApplyEase(_ease, backward ? 1 - time : time));
  });
}

void Tween::Complete() {
  // A setter may call Kill(true) during the last Show, which would otherwise come back here.
  if (std::exchange(_completing, true)) return;
  // A Yoyo tween of 2 loops ends on loop 1, which runs backward, and so at its start value.
  Show(_loops - 1, 1);
  // Copied because Release clears it, and only after Show, since a tween killed there must not run
  // its action.
  const Callback<void()> action = IsActive() ? _onComplete : nullptr;
  Release();
  if (action) RunGuarded(action);
}

void Tween::Release() {
  _motion = nullptr;
  _onComplete = nullptr;
  _target = _id = _owner = Value();
}

}  // namespace lantern
