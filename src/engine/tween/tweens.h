// Starts tweens, and finds the running ones by their keys.
//
//   Tweens::OfProperty(group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, 0,
//   0.5f)->SetEase(Ease::Linear);
#pragma once

#include <vector>

#include "engine/tween/path.h"
#include "engine/tween/tween.h"

namespace lantern {

class Transform;

// A new tween makes its first step in the next frame, on game time and with the default ease.
// T is float, int, Vector2, Vector3 or Color.
class Tweens {
 public:
  static TweenPtr Start(std::unique_ptr<TweenMotion> motion, float duration);

  // From what `get` reads when the tween begins.
  template <class T>
  static TweenPtr Toward(std::function<T()> get, Callback<void(T)> set, T end, float duration);

  template <class T>
  static TweenPtr Between(T start, T end, float duration, std::type_identity_t<Callback<void(T)>> set) {
    return Toward<T>([start] { return start; }, std::move(set), end, duration);
  }

  // The object owns the tween but is not its target.
  template <class Owner, class Get, class Set, class T = std::decay_t<std::invoke_result_t<Get, Owner&>>>
  static TweenPtr OfProperty(Owner& object, Get get, Set set, std::type_identity_t<T> end, float duration) {
    const Handle<Owner> handle = &object;
    const auto read = [=] { return std::invoke(get, *handle); };
    const auto write = [=](T value) { std::invoke(set, *handle, value); };
    return Toward<T>(read, write, end, duration)->SetOwner(&object);
  }

  // The transform is the owner and the target of each of these.
  static TweenPtr Move(Transform& transform, Vector3 worldPosition, float duration);
  static TweenPtr MoveLocal(Transform& transform, Vector3 localPosition, float duration);
  static TweenPtr Scale(Transform& transform, Vector3 localScale, float duration);
  // Each of the world's Euler angles takes the shorter way round.
  static TweenPtr Rotate(Transform& transform, Vector3 degrees, float duration);
  // From where the transform stands through the waypoints, at an even speed.
  static TweenPtr FollowPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                             PathKind kind);
  static TweenPtr FollowLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                                  PathKind kind);

  // Each acts on the tweens whose target or id is `key`, and returns how many it changed. Nil matches none.
  static int Kill(const Value& key, bool complete = false);
  static int Pause(const Value& key);
  static int TogglePause(const Value& key);

  static size_t ActiveCount();
};

}  // namespace lantern
