// Sets the scale of the root canvas on its object from the screen's size or density.
#pragma once

#include "engine/scene/holon.h"

namespace lantern {

class Canvas;

// Changes take effect at the next canvas update.
class CanvasScaler final : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
  enum class Unit { Centimeters, Millimeters, Inches, Points, Picas };

  // On a nested canvas, gives back what it set, so that the canvas reads its root's settings.
  void Apply();

  void OnEnable() override { Apply(); }
  void OnDisable() override;
  // Without waiting for the next canvas update, so that scripts read the new settings at once.
  void OnParentChanged() override;

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float referencePixelsPerUnit = 100;
  float scaleFactor = 1;

  Vector2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;

  Unit physicalUnit = Unit::Points;
  float fallbackScreenDPI = 96;
  float defaultSpriteDPI = 96;

  // How finely the text of a world-space canvas is rendered.
  float dynamicPixelsPerUnit = 1;

 private:
  float GetScreenScale(Vector2 screen) const;
  void Release(Canvas& canvas);

  bool _hasScaled = false;
};

}  // namespace lantern
