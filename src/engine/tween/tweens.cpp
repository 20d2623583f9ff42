/*
 * Keeps the running tweens in one shared list and steps them in the frame's tween phase. Tweens
 * wraps getters and setters in motions, adds the tweens to the list and looks them up again by
 * key. Ended tweens stay in the list until the end of a step, so lookups and counts check that a
 * tween is active. Callbacks may start or kill tweens at any of these points, which is why loops
 * here go by index or over a copy.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/frame.h"
#include "engine/math/scalar.h"
#include "engine/reflect/script_value.h"

namespace lantern {

// The running tweens, in the order in which they were started.
class TweenRunner {
 public:
  static TweenPtr Add(TweenPtr tween) { return _tweens.emplace_back(std::move(tween)); }

  static std::vector<TweenPtr> Find(const Value& key) {
    std::vector<TweenPtr> found;
    for (const TweenPtr& tween : _tweens) {
      if (tween->HasKey(key) && tween->IsActive()) found.push_back(tween);
    }
    return found;
  }

  static size_t Count() { return std::ranges::count_if(_tweens, &Tween::IsActive); }

  static void Step() {
    // Taken once per step, so that all physics tweens get the same time and the remainder is
    // carried over once.
    const double physicsDelta = TakePhysicsDelta();
    // By index, as callbacks start further tweens.
    for (size_t i = 0; i < _tweens.size(); ++i) {
      // Refers to the tween and not to its slot, so it stays valid when a callback makes the list
      // grow. A tween added that way is reached by this same loop, but its first frame is the next
      // one.
      Tween& tween = *_tweens[i];
      if (!tween.IsActive()) {
        tween.Release();
      } else if (!tween._paused && Clock::Frame() >= tween._firstFrame) {
        const double delta = GetDelta(tween._clock, physicsDelta);
        // The physics time is 0 in a frame that completes no whole step, and such a frame leaves
        // the tween untouched.
        if (delta > 0) tween.Advance(delta);
      }
    }
    // Left until after the loop, as erasing earlier would shift the indices.
    std::erase_if(_tweens, [](const TweenPtr& tween) { return !tween->_motion; });
  }

  static void Clear() {
    // The list is emptied first, so nothing that runs during a release can disturb this loop.
    for (const TweenPtr& tween : std::exchange(_tweens, {})) tween->Release();
  }

 private:
  static double GetDelta(TweenClock clock, double physicsDelta) {
    return clock == TweenClock::Game   ? Clock::Delta()
           : clock == TweenClock::Real ? Clock::RealDelta()
                                       : physicsDelta;
  }

  // Whole physics steps of real time. The engine's own steps would stop at a time scale of 0.
  static double TakePhysicsDelta() {
    const double due = _physicsRemainder + Clock::RealDelta();
    // If the step were 0.02, 0.05 seconds due would give out 0.04 and keep 0.01 for the next
    // frame.
    _physicsRemainder = std::fmod(due, Clock::kPhysicsStep);
    return due - _physicsRemainder;
  }

  static inline std::vector<TweenPtr> _tweens;
  static inline double _physicsRemainder = 0;
};

namespace {

const FrameHook kStep(FramePhase::Tweens, &TweenRunner::Step);
const ShutdownHook kClear(&TweenRunner::Clear);

template <class T>
T Interpolate(const T& start, const T& end, float progress) {
  if constexpr (std::same_as<T, int>) {
    // Doubles hold any int exactly, which floats do not. From 0 to 10, progress 0.26 gives 2.6 and
    // so 3. An ease that overshoots may leave the range of int, hence Saturate.
    return Saturate(std::round(LerpUnclamped<double>(start, end, progress)));
  } else {
    // The end is returned as it is, since interpolation could miss it by a rounding error.
    return progress == 1 ? end : LerpUnclamped(start, end, progress);
  }
}

template <class T>
class ValueMotion final : public TweenMotion {
 public:
  ValueMotion(std::function<T()> get, Callback<void(T)> set, T end)
      : _get(std::move(get)), _set(std::move(set)), _end(end) {}

  void Begin() override { _start = _get(); }
  void Apply(float progress) override { _set(Interpolate(_start, _end, progress)); }
  // Qualified, because the member's own name hides the free function.
  bool IsExpired() const override { return lantern::IsExpired(_set); }

 private:
  std::function<T()> _get;
  Callback<void(T)> _set;
  T _start{};
  T _end;
};

}  // namespace

TweenPtr Tweens::Start(std::unique_ptr<TweenMotion> motion, float duration) {
  return TweenRunner::Add(std::make_shared<Tween>(std::move(motion), duration));
}

template <class T>
TweenPtr Tweens::Toward(std::function<T()> get, Callback<void(T)> set, T end, float duration) {
  return Start(std::make_unique<ValueMotion<T>>(std::move(get), std::move(set), end), duration);
}

// The template's body is visible only here, so a further type needs its own line to link.
template TweenPtr Tweens::Toward(std::function<float()>, Callback<void(float)>, float, float);
template TweenPtr Tweens::Toward(std::function<int()>, Callback<void(int)>, int, float);
template TweenPtr Tweens::Toward(std::function<Vector2()>, Callback<void(Vector2)>, Vector2, float);
template TweenPtr Tweens::Toward(std::function<Vector3()>, Callback<void(Vector3)>, Vector3, float);
template TweenPtr Tweens::Toward(std::function<Color()>, Callback<void(Color)>, Color, float);

int Tweens::Kill(const Value& key, bool complete) {
  // A list of its own, so completion actions may start tweens while it is walked.
  const std::vector<TweenPtr> tweens = TweenRunner::Find(key);
  for (const TweenPtr& tween : tweens) tween->Kill(complete);
  return tweens.size();
}

int Tweens::Pause(const Value& key) {
  std::vector<TweenPtr> tweens = TweenRunner::Find(key);
  // Those already paused are dropped, so the result counts only the newly paused.
  std::erase_if(tweens, std::mem_fn(&Tween::IsPaused));
  for (const TweenPtr& tween : tweens) tween->SetPaused(true);
  return tweens.size();
}

int Tweens::TogglePause(const Value& key) {
  const std::vector<TweenPtr> tweens = TweenRunner::Find(key);
  // Flips each tween by itself, so a group with some paused stays mixed.
  for (const TweenPtr& tween : tweens) tween->SetPaused(!tween->IsPaused());
  return tweens.size();
}

size_t Tweens::ActiveCount() { return TweenRunner::Count(); }

}  // namespace lantern
