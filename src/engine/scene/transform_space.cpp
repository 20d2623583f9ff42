// A transform's place in space, and the cached world matrix.
#include <glm/gtc/quaternion.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/transform.h"

namespace lantern {
namespace {

Vector3 SafeReciprocal(Vector3 scale) {
  const auto reciprocal = [](float factor) { return std::abs(factor) > 1e-20f ? 1 / factor : 1; };
  return {reciprocal(scale.x), reciprocal(scale.y), reciprocal(scale.z)};
}

// The scale that is left of a matrix once its rotation is taken out, without any shear.
Vector3 ScaleOf(const Matrix4x4& matrix, Quaternion rotation) {
  const glm::mat3 unturned = glm::mat3_cast(Inverse(rotation)) * glm::mat3(matrix);
  return {unturned[0][0], unturned[1][1], unturned[2][2]};
}

}  // namespace

void Transform::SetLocalPosition(Vector3 position) { StoreLocalPosition(position); }

void Transform::SetLocalRotation(Quaternion rotation) {
  // A rotation that is of unit length already stays as given, bit for bit.
  if (!(std::abs(glm::dot(rotation, rotation) - 1) < 1e-6f)) rotation = Normalized(rotation);
  if (std::exchange(_localRotation, rotation) != rotation) MarkWorldStale();
}

void Transform::SetLocalScale(Vector3 scale) {
  if (std::exchange(_localScale, scale) != scale) MarkWorldStale();
}

Vector3 Transform::GetLocalEulerAngles() const { return EulerFromRotation(_localRotation); }

void Transform::SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(RotationFromEuler(degrees)); }

void Transform::SetPosition(Vector3 position) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::GetRotation() const {
  return _parent ? _parent->GetRotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  SetLocalRotation(_parent ? Inverse(_parent->GetRotation()) * rotation : rotation);
}

Vector3 Transform::GetEulerAngles() const { return EulerFromRotation(GetRotation()); }

void Transform::SetEulerAngles(Vector3 degrees) { SetRotation(RotationFromEuler(degrees)); }

Vector3 Transform::GetLossyScale() const { return ScaleOf(GetLocalToWorld(), GetRotation()); }

void Transform::Place(const Matrix4x4& world, Quaternion rotation) {
  SetRotation(rotation);
  SetLocalScale(ScaleOf(_parent ? _parent->GetWorldToLocal() * world : world, _localRotation));
  SetPosition(world[3]);
}

Matrix4x4 Transform::GetWorldToLocal() const {
  const Vector3 shrink = SafeReciprocal(_localScale);
  glm::mat3 linear = glm::mat3_cast(Inverse(_localRotation));
  for (int column = 0; column < 3; ++column) linear[column] *= shrink;
  Matrix4x4 inverse(linear);
  inverse[3] = Vector4(linear * -_localPosition, 1);
  return _parent ? inverse * _parent->GetWorldToLocal() : inverse;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
  const Vector3 offset = inParent - _localPosition;
  // Containers are seldom turned or scaled, and leaving those steps out gives the same point.
  const Vector3 unturned = _localRotation == Quaternion() ? offset : Inverse(_localRotation) * offset;
  return _localScale == Vector3(1) ? unturned : unturned * SafeReciprocal(_localScale);
}

void Transform::SetHasChanged(bool changed) {
  // A change that is pending must count before it is cleared.
  GetLocalToWorld();
  _hasChanged = changed;
}

void Transform::Refresh() const {
  if (_parent) {
    _parent->GetLocalToWorld();
    if (_parent->_worldVersion != _parentWorldVersion) _worldIsStale = true;
  }
  if (_worldIsStale) UpdateWorld();
  _checkedAt = placementChanges;
}

void Transform::UpdateWorld() const {
  const Matrix4x4 parent = _parent ? _parent->GetLocalToWorld() : Matrix4x4();
  // Most things in a 2D game are not turned.
  _localToWorld = _localRotation == Quaternion() ? parent : parent * glm::mat4_cast(_localRotation);
  for (int axis = 0; axis < 3; ++axis) _localToWorld[axis] *= _localScale[axis];
  _localToWorld[3] = parent * Vector4(_localPosition, 1);
  _parentWorldVersion = _parent ? _parent->_worldVersion : 0;
  ++_worldVersion;
  _worldIsStale = false;
  _hasChanged = true;
}

}  // namespace lantern
