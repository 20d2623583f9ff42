// One running animation of a value. Start one with Tweens (tweens.h).
#pragma once

#include <memory>

#include "engine/base/callback.h"
#include "engine/reflect/value.h"
#include "engine/tween/ease.h"

namespace lantern {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopKind { Restart, Yoyo };

enum class TweenClock {
  Game,     // each frame, in game time
  Real,     // each frame, whatever the time scale
  Physics,  // each physics step, whatever the time scale
};

// What a tween moves.
class TweenMotion {
 public:
  virtual ~TweenMotion() = default;
  // Reads the start value: once, when the delay is over.
  virtual void Begin() = 0;
  virtual void Apply(float progress) = 0;
  // Whether it would call into a script state that has closed.
  virtual bool IsExpired() const { return false; }
};

// Runs until it completes or is killed, whether or not anyone holds it. It dies silently when its owner or
// target is destroyed, or when a script state that it calls has closed. An error in a callback is logged, and
// the tween goes on.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  Tween(std::unique_ptr<TweenMotion> motion, float duration);

  // The settings return the tween, for chaining. One that is no longer active ignores them.
  TweenPtr SetEase(Ease ease);
  TweenPtr SetClock(TweenClock clock);
  // These two count only before the tween plays. 0 loops count as 1, and a negative number never ends.
  TweenPtr SetDelay(float seconds);
  TweenPtr SetLoops(int loops);
  TweenPtr SetLoops(int loops, LoopKind kind);
  // The keys by which Tweens finds it.
  TweenPtr SetTarget(Value target);
  TweenPtr SetTarget(Object* target) { return SetTarget(Value::Of(target)); }
  TweenPtr SetId(Value id);
  // Ties the tween's life to an object, without making that a key.
  TweenPtr SetOwner(Object* owner);
  // Replaces the earlier action. The tween is no longer active when it runs.
  TweenPtr OnComplete(Callback<void()> action);

  bool IsActive() const { return _motion && !IsOrphaned(); }
  bool IsPaused() const { return _paused; }
  void SetPaused(bool paused) { _paused = paused; }
  // With `complete`, the end value is applied and the completion action runs inside the call; an endless
  // tween has neither. Does nothing to a tween that is no longer active.
  void Kill(bool complete = false);

 private:
  friend class TweenRunner;

  bool IsOrphaned() const;
  bool HasKey(const Value& key) const;
  void Advance(double seconds);
  void Show(double loop, float time);  // `loop` counts from 0, and `time` runs from 0 to 1 within it
  void Complete();
  void Release();

  std::shared_ptr<TweenMotion> _motion;  // null once the tween is over
  Callback<void()> _onComplete;
  Value _target;
  Value _id;
  Value _owner;
  double _elapsed = 0;  // the delay included
  int _firstFrame;
  float _duration;
  float _delay = 0;
  int _loops = 1;
  LoopKind _loopKind = LoopKind::Restart;
  Ease _ease = Ease::Unset;
  TweenClock _clock = TweenClock::Game;
  bool _begun = false;
  bool _completing = false;
  bool _paused = false;
};

}  // namespace lantern
