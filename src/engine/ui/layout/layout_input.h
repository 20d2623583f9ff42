// What an element tells the layout about the sizes that it wants.
#pragma once

namespace lantern {

class RectTransform;

// A component derives from this as well. A negative size means "unset".
class LayoutInput {
 public:
  // The layout pass calls these, children first, before it reads the sizes of that axis.
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}

  virtual float GetMinWidth() { return -1; }
  virtual float GetPreferredWidth() { return -1; }
  virtual float GetFlexibleWidth() { return -1; }
  virtual float GetMinHeight() { return -1; }
  virtual float GetPreferredHeight() { return -1; }
  virtual float GetFlexibleHeight() { return -1; }
  virtual int GetLayoutPriority() { return 0; }

 protected:
  ~LayoutInput() = default;
};

struct LayoutSizes {
  float min = 0;
  float preferred = 0;
  float flexible = 0;
};

// For each size, the enabled input of the highest priority wins, then the largest value; 0 when none is set.
// The preferred size is never below the minimum. Axis 0 is horizontal, axis 1 vertical.
LayoutSizes GetLayoutSizes(RectTransform& element, int axis);

inline float GetPreferredSize(RectTransform& element, int axis) {
  return GetLayoutSizes(element, axis).preferred;
}

}  // namespace lantern
