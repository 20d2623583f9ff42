/*
 * Maps points between the screen and the planes of elements, using the element's matrix joined
 * with the camera's when there is one. ScreenToLocalPoint does the inversion, and the world and
 * containment queries build on it, so an edge-on element yields no point and no hit.
 */
#include "engine/ui/canvas/screen_point.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/ui/canvas/canvas.h"

namespace lantern {

// Every camera is orthographic, so the element's plane reaches the screen by an affine map.
std::optional<Vector2> ScreenToLocalPoint(const Transform& element, Vector2 screenPoint, Camera* camera) {
  const Matrix4x4 toScreen =
      camera ? camera->GetWorldToScreen() * element.GetLocalToWorld() : element.GetLocalToWorld();
  // The matrix columns are the element's x axis, y axis and origin as seen on the screen.
  const Vector2 xAxis = toScreen[0];
  const Vector2 yAxis = toScreen[1];
  const Vector2 offset = screenPoint - Vector2(toScreen[3]);
  const auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
  const float area = cross(xAxis, yAxis);
  // Refuses zero, subnormal, infinite and NaN areas, so the division below stays meaningful.
  if (!std::isnormal(area)) return std::nullopt;
  // Cramer's rule. Axes (2, 0) and (0, 2) with an offset of (10, 6) give an area of 4 and the
  // point (20, 12) / 4 = (5, 3). For a mirrored element the signs cancel.
  return Vector2(cross(offset, yAxis), cross(xAxis, offset)) / area;
}

std::optional<Vector3> ScreenToWorldPoint(const Transform& element, Vector2 screenPoint, Camera* camera) {
  const std::optional<Vector2> local = ScreenToLocalPoint(element, screenPoint, camera);
  return local ? std::optional(element.TransformPoint({*local, 0})) : std::nullopt;
}

bool RectContainsScreenPoint(const RectTransform& element, Vector2 screenPoint, Camera* camera) {
  const std::optional<Vector2> local = ScreenToLocalPoint(element, screenPoint, camera);
  return local && element.GetRect().Contains(*local);
}

Vector2 WorldToScreenPoint(Vector3 world, Camera* camera) {
  return camera ? camera->WorldToScreenPoint(world) : world;
}

Camera* FindEventCamera(const Transform& element) {
  const Canvas* canvas = Canvas::FindFor(element);
  return canvas ? canvas->GetEventCamera() : nullptr;
}

Rect GetRectIn(const RectTransform& element, const Transform& space) {
  return GetRectIn(element, space.GetWorldToLocal());
}

Rect GetRectIn(const RectTransform& element, const Matrix4x4& worldToSpace) {
  // Starts inside out, so the first corner sets both bounds.
  Vector2 min(INFINITY);
  Vector2 max(-INFINITY);
  for (const Vector3& corner : element.GetWorldCorners()) {
    const Vector2 point = worldToSpace * Vector4(corner, 1);
    min = glm::min(min, point);
    max = glm::max(max, point);
  }
  return Rect::FromCorners(min, max);
}

}  // namespace lantern
