// Sizes its own element to the minimum or preferred size of the content.
#pragma once

#include "engine/ui/layout/layout_component.h"
#include "engine/ui/layout/layout_controller.h"

namespace lantern {

class ContentSizeFitter : public LayoutComponent, public LayoutController {
 public:
  // A number outside these leaves the axis alone too.
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode GetHorizontalFit() const { return _horizontalFit; }
  void SetHorizontalFit(FitMode mode) { Change(_horizontalFit, mode); }
  FitMode GetVerticalFit() const { return _verticalFit; }
  void SetVerticalFit(FitMode mode) { Change(_verticalFit, mode); }

  void SetLayoutHorizontal() override { Fit(0, _horizontalFit); }
  void SetLayoutVertical() override { Fit(1, _verticalFit); }
  bool ControlsChildren() const override { return false; }

  void OnRectChanged() override { SetDirty(); }

 private:
  void Fit(int axis, FitMode mode);

  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
};

}  // namespace lantern
