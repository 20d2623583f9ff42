// Converts between screen points (pixels from the bottom left) and the planes of UI elements.
#pragma once

#include <optional>

#include "engine/scene/rect_transform.h"

namespace lantern {

class Camera;

// A null camera stands for an overlay canvas, where world and screen are the same.

// Where the point meets the element's plane; nothing when the element is seen edge-on.
std::optional<Vector3> ScreenToWorldPoint(const Transform& element, Vector2 screenPoint, Camera* camera);
std::optional<Vector2> ScreenToLocalPoint(const Transform& element, Vector2 screenPoint, Camera* camera);
bool RectContainsScreenPoint(const RectTransform& element, Vector2 screenPoint, Camera* camera);
Vector2 WorldToScreenPoint(Vector3 world, Camera* camera);

// The camera to pass for this element: that of its canvas.
Camera* FindEventCamera(const Transform& element);

// The box round the element's rectangle in another transform's space.
Rect GetRectIn(const RectTransform& element, const Transform& space);
Rect GetRectIn(const RectTransform& element, const Matrix4x4& worldToSpace);

}  // namespace lantern
