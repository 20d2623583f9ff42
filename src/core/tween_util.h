// Lets scripts animate plain numbers and vectors, and shape any tween that they hold.
#pragma once

#include "engine/math/types.h"
#include "engine/tween/tween.h"

namespace lantern {

// The settings ignore a null tween.
class TweenUtil {
 public:
  // Only the first of these is linear; the vector tweens have the default ease.
  static TweenPtr TweenFloat(float start, float end, float duration, Callback<void(float)> onUpdate);
  static TweenPtr TweenVector2(Vector2 start, Vector2 end, float duration, Callback<void(Vector2)> onUpdate);
  static TweenPtr TweenVector3(Vector3 start, Vector3 end, float duration, Callback<void(Vector3)> onUpdate);

  static void SetEase(Tween* tween, Ease ease);
  static void SetDelay(Tween* tween, float delay);
  static void SetLoops(Tween* tween, int loops);
  static void SetLoops(Tween* tween, int loops, bool yoyo);
  static void SetTarget(Tween* tween, Value target);
  // Both replace the earlier action. Only the first logs a null tween.
  static void OnComplete(Tween* tween, Callback<void()> action);
  static void OnComplete(Tween* tween, Callback<void(Value)> action, Value self);

  // Runs no completion.
  static void Kill(const Value& target);
  static int Pause(const Value& targetOrId);
};

}  // namespace lantern
