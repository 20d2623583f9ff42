/*
 * Mirrors an element's layout values along one axis or swaps its two axes. Anchors and pivot are
 * shares of a size, so mirroring takes them from 1, while the anchored position changes sign.
 */
#include "engine/ui/controls/rect_flip.h"

#include "engine/scene/rect_transform.h"

namespace lantern {

void MirrorRect(RectTransform& element, int axis) {
  const auto with = [axis](Vector2 vector, float value) {
    vector[axis] = value;
    return vector;
  };
  // Both anchors are read before the first write, because each new one needs the opposite old one:
  // 0.2 and 0.5 become 0.5 and 0.8.
  const Vector2 min = element.GetAnchorMin();
  const Vector2 max = element.GetAnchorMax();
  const Vector2 pivot = element.GetPivot();
  const Vector2 position = element.GetAnchoredPosition();
  element.SetAnchorMin(with(min, 1 - max[axis]));
  element.SetAnchorMax(with(max, 1 - min[axis]));
  element.SetPivot(with(pivot, 1 - pivot[axis]));
  element.SetAnchoredPosition(with(position, -position[axis]));
}

void TransposeRect(RectTransform& element) {
  const auto swapped = [](Vector2 vector) { return Vector2(vector.y, vector.x); };
  element.SetAnchorMin(swapped(element.GetAnchorMin()));
  element.SetAnchorMax(swapped(element.GetAnchorMax()));
  element.SetPivot(swapped(element.GetPivot()));
  element.SetSizeDelta(swapped(element.GetSizeDelta()));
  element.SetAnchoredPosition(swapped(element.GetAnchoredPosition()));
}

}  // namespace lantern
