#include "engine/scene/rect_transform.h"

#include <cstring>

namespace lantern {
namespace {

// Unlike ==, this lets a NaN settle, where it would otherwise count as a change for ever.
template <class T>
bool SameBits(const T& a, const T& b) {
  return a == b || std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Inline, since a move works out the anchor point each time; so is the test of AsRect.
inline Rect RectTransform::GetParentRect() const {
  const bool isRect = _parent && &_parent->GetKind() == &KindOf<RectTransform>();
  return isRect ? static_cast<const RectTransform*>(_parent)->_rect : Rect();
}

// The point of the parent's space from which the anchored position is measured.
inline Vector2 RectTransform::GetAnchorPoint() const {
  const Rect parent = GetParentRect();
  return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

void RectTransform::Change(Vector2& field, Vector2 value) {
  if (!SameBits(std::exchange(field, value), value)) FollowParent();
}

void RectTransform::FollowParent() {
  _anchorPoint = GetAnchorPoint();
  StoreLocalPosition({_anchorPoint + _anchoredPosition, _localPosition.z});

  const Vector2 size = GetParentRect().Size() * (_anchorMax - _anchorMin) + _sizeDelta;
  const Vector2 corner = 0.0f - size * _pivot;
  const Rect rect{corner.x, corner.y, size.x, size.y};
  if (SameBits(std::exchange(_rect, rect), rect)) return;
  ChildrenFollowParent();
  GetHolon()->Notify(&Component::OnRectChanged);
  if (_parent) _parent->GetHolon()->Notify(&Component::OnChildChanged);
}

// A move keeps the rectangle, which is all that the children and the listeners follow.
void RectTransform::SetAnchoredPosition(Vector2 position) {
  if (SameBits(std::exchange(_anchoredPosition, position), position)) return;
  StoreLocalPosition({_anchorPoint + position, _localPosition.z});
}

void RectTransform::SetAnchoredPosition3D(Vector3 position) {
  StoreLocalPosition({Vector2(_localPosition), position.z});
  SetAnchoredPosition(position);
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // A transform that takes another's place comes here before it follows its new parent.
  _anchorPoint = GetAnchorPoint();
  _anchoredPosition = Vector2(position) - _anchorPoint;
  StoreLocalPosition(position);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  const Vector2 shift = offset - GetOffsetMin();
  _sizeDelta -= shift;
  _anchoredPosition += shift * (1.0f - _pivot);
  FollowParent();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 shift = offset - GetOffsetMax();
  _sizeDelta += shift;
  _anchoredPosition += shift * _pivot;
  FollowParent();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Vector2 min = _rect.Min();
  const Vector2 max = _rect.Max();
  return {Vector3(min, 0), Vector3(min.x, max.y, 0), Vector3(max, 0), Vector3(max.x, min.y, 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  for (Vector3& corner : corners) corner = TransformPoint(corner);
  return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  axis = axis == 0 ? 0 : 1;
  Vector2 delta = _sizeDelta;
  delta[axis] = size - GetParentRect().Size()[axis] * (_anchorMax[axis] - _anchorMin[axis]);
  SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const int axis = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
  const bool fromFarEdge = edge == Edge::Top || edge == Edge::Right;
  _anchorMin[axis] = _anchorMax[axis] = fromFarEdge ? 1 : 0;
  _sizeDelta[axis] = size;
  _anchoredPosition[axis] = fromFarEdge ? -inset - size * (1 - _pivot[axis]) : inset + size * _pivot[axis];
  FollowParent();
}

void RectTransform::Stretch() {
  _anchorMin = _sizeDelta = _anchoredPosition = {0, 0};
  _anchorMax = {1, 1};
  FollowParent();
}

}  // namespace lantern
