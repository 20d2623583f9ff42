/*
 * Builds the tweens that move, scale and turn a transform. Position and scale go through the
 * general property tween, while rotation and paths have motions of their own. Those read the
 * transform in Begin rather than on construction, so a delayed tween starts from wherever the
 * transform is by then. The transform becomes both owner and target, which ends the tween with it
 * and lets it serve as a key.
 */
#include <cmath>
#include <optional>

#include "engine/scene/holon.h"
#include "engine/tween/tweens.h"

namespace lantern {
namespace {

using Getter = Vector3 (Transform::*)() const;
using Setter = void (Transform::*)(Vector3);

class RotationMotion final : public TweenMotion {
 public:
  RotationMotion(Transform& transform, Vector3 end) : _transform(&transform), _end(end) {}

  void Begin() override {
    const Vector3 start = _transform->GetEulerAngles();
    // The remainder lies between -180 and 180, which is the shorter way round. From 350 to 10 the
    // difference of -340 becomes a turn of 20.
    for (int axis = 0; axis < 3; ++axis) _turn[axis] = std::remainder(_end[axis] - start[axis], 360.0f);
  }
  // Counts back from the end, so progress 1 gives exactly _end. In the example above, progress 0
  // gives -10, the same angle as 350, and 0.5 gives 0.
  void Apply(float progress) override { _transform->SetEulerAngles(_end - _turn * (1 - progress)); }

 private:
  Handle<Transform> _transform;
  Vector3 _end;
  Vector3 _turn;
};

class PathMotion final : public TweenMotion {
 public:
  PathMotion(Transform& transform, Getter get, Setter set, std::vector<Vector3> waypoints, PathKind kind)
      : _transform(&transform), _get(get), _set(set), _waypoints(std::move(waypoints)), _kind(kind) {}

  void Begin() override {
    // The present position becomes the first point, so the path has one even without waypoints.
    // Begin may run only once, as the next line moves the list away.
    _waypoints.insert(_waypoints.begin(), std::invoke(_get, *_transform));
    _path.emplace(std::move(_waypoints), _kind);
  }
  void Apply(float progress) override { std::invoke(_set, *_transform, Require(_path).PointAt(progress)); }

 private:
  Handle<Transform> _transform;
  Getter _get;
  Setter _set;
  std::vector<Vector3> _waypoints;
  PathKind _kind;
  std::optional<Path> _path;
};

template <class Motion>
TweenPtr StartOn(Transform& transform, float duration, auto... arguments) {
  // The motion reaches the transform through a handle without checking it. The owner set below
  // makes the tween inactive once the transform is destroyed, before another step would use the
  // handle.
  auto motion = std::make_unique<Motion>(transform, std::move(arguments)...);
  return Tweens::Start(std::move(motion), duration)->SetOwner(&transform)->SetTarget(&transform);
}

TweenPtr StartProperty(Transform& transform, Getter get, Setter set, Vector3 end, float duration) {
  // OfProperty has already set the owner.
  return Tweens::OfProperty(transform, get, set, end, duration)->SetTarget(&transform);
}

}  // namespace

TweenPtr Tweens::Move(Transform& transform, Vector3 worldPosition, float duration) {
  return StartProperty(transform, &Transform::GetPosition, &Transform::SetPosition, worldPosition, duration);
}

TweenPtr Tweens::MoveLocal(Transform& transform, Vector3 localPosition, float duration) {
  return StartProperty(transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition, localPosition,
                       duration);
}

TweenPtr Tweens::Scale(Transform& transform, Vector3 localScale, float duration) {
  return StartProperty(transform, &Transform::GetLocalScale, &Transform::SetLocalScale, localScale, duration);
}

TweenPtr Tweens::Rotate(Transform& transform, Vector3 degrees, float duration) {
  return StartOn<RotationMotion>(transform, duration, degrees);
}

TweenPtr Tweens::FollowPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                            PathKind kind) {
  // The getter and setter must be of the same space as the waypoints, since the start point is
  // read with one and the results are written with the other.
  return StartOn<PathMotion>(transform, duration, &Transform::GetPosition, &Transform::SetPosition,
                             std::move(waypoints), kind);
}

TweenPtr Tweens::FollowLocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration,
                                 PathKind kind) {
  return StartOn<PathMotion>(transform, duration, &Transform::GetLocalPosition, &Transform::SetLocalPosition,
                             std::move(waypoints), kind);
}

}  // namespace lantern
