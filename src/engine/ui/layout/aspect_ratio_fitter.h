// Keeps its element's rectangle at a ratio of width to height.
#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/layout_controller.h"

namespace lantern {

// It acts at once whenever a setting or the rectangle changes, and has nothing left to do in the layout pass.
class AspectRatioFitter final : public Component, public LayoutController {
 public:
  // A number outside these changes nothing.
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode GetAspectMode() const { return _mode; }
  void SetAspectMode(AspectMode mode);
  // Kept as given; one that is not above 0 changes nothing.
  float GetAspectRatio() const { return _ratio; }
  void SetAspectRatio(float ratio);

  void SetLayoutHorizontal() override {}
  void SetLayoutVertical() override {}
  bool ControlsChildren() const override { return false; }

  void OnEnable() override { Fit(); }
  void OnParentChanged() override { Fit(); }
  void OnRectChanged() override { Fit(); }

 private:
  void Fit();
  void FitToParent(RectTransform& element);

  AspectMode _mode = AspectMode::None;
  float _ratio = 1;
  bool _fitting = false;
};

}  // namespace lantern
