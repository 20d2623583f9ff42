// A transform with a rectangle that is anchored in its parent's. Y points up.
#pragma once

#include <array>

#include "engine/scene/holon.h"

namespace lantern {

// Anchors, anchored position, size delta and pivot are the state. The rectangle, the offsets and the local x
// and y follow from them, and writing those converts back. A parent without a rectangle counts as a point.
class RectTransform final : public Transform {
 public:
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 GetAnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 anchor) { Change(_anchorMin, anchor); }
  Vector2 GetAnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 anchor) { Change(_anchorMax, anchor); }
  Vector2 GetPivot() const { return _pivot; }
  void SetPivot(Vector2 pivot) { Change(_pivot, pivot); }
  Vector2 GetSizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 delta) { Change(_sizeDelta, delta); }
  Vector2 GetAnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vector2 position);
  Vector3 GetAnchoredPosition3D() const { return {_anchoredPosition, GetLocalPosition().z}; }
  void SetAnchoredPosition3D(Vector3 position);
  void SetLocalPosition(Vector3 position) override;

  // From the lower left anchor to the lower left corner, and from the upper right anchor to that corner.
  Vector2 GetOffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
  void SetOffsetMin(Vector2 offset);
  Vector2 GetOffsetMax() const { return _anchoredPosition + _sizeDelta * (1.0f - _pivot); }
  void SetOffsetMax(Vector2 offset);

  // In the object's own space, whose origin is the pivot.
  const Rect& GetRect() const { return _rect; }
  // Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;

  // Axis 0 is horizontal; anything else is vertical.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors to one edge of the parent. An unknown edge is the left one.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
  // Covers the parent exactly.
  void Stretch();

 private:
  Rect GetParentRect() const;
  Vector2 GetAnchorPoint() const;
  void Change(Vector2& field, Vector2 value);
  void FollowParent() override;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  Vector2 _anchoredPosition;
  // What GetAnchorPoint gave when the transform last followed its parent, which every change of the parent's
  // rectangle, of the parent itself, of the anchors or of the pivot makes it do: a move needs no more.
  Vector2 _anchorPoint;
  Rect _rect{-50, -50, 100, 100};
};

}  // namespace lantern
