// Turns and mirrors an element's place in its parent.
#pragma once

namespace lantern {

class RectTransform;

// Axis 0 swaps left and right; axis 1, top and bottom.
void MirrorRect(RectTransform& element, int axis);
// Swaps x and y.
void TransposeRect(RectTransform& element);

}  // namespace lantern
