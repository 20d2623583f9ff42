// The layout pass: widths are computed bottom-up and applied top-down, then the same for heights.
#pragma once

namespace lantern {

class RectTransform;

// Both accept null.
class LayoutRebuilder {
 public:
  // Has the element laid out in the next canvas update, together with the groups above it. Cheap to repeat,
  // and free for an element that no layout controller touches.
  static void MarkForRebuild(RectTransform* element);
  // Lays out the element, and the groups and fitters nested in it, inside the call.
  static void RebuildNow(RectTransform* root);
};

}  // namespace lantern
