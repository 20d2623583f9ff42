/*
 * Turns the scaler's settings into two numbers on the root canvas: its scale factor and its
 * reference pixels per unit. Apply picks one of four calculations from the render mode and the
 * scale mode, and each result passes through Scale, which replaces unusable values. _hasScaled
 * remembers that the canvas may carry settings from here, so Release resets them once and leaves
 * alone a canvas that was not scaled.
 */
#include "engine/ui/canvas/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/host/screen.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"

namespace lantern {
namespace {

float UnitsInInch(CanvasScaler::Unit unit) {
  switch (unit) {
    case CanvasScaler::Unit::Centimeters: return 2.54f;
    case CanvasScaler::Unit::Millimeters: return 25.4f;
    case CanvasScaler::Unit::Points: return 72;
    case CanvasScaler::Unit::Picas: return 6;
    default: return 1;
  }
}

// Zero, negative, infinite and NaN values all give the fallback, which is itself returned
// unchecked.
float PositiveOr(float value, float fallback) { return value > 0 && std::isfinite(value) ? value : fallback; }

void Scale(Canvas& canvas, float factor, float referencePixelsPerUnit) {
  canvas.SetScaleFactor(PositiveOr(factor, 1));
  canvas.SetReferencePixelsPerUnit(PositiveOr(referencePixelsPerUnit, Canvas::kDefaultPixelsPerUnit));
}

const Kind& kScalerKind = Describe<CanvasScaler, Component>("CanvasScaler")
                              .Requires<Canvas>()
                              .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
                              .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
                              .Field("scaleFactor", &CanvasScaler::scaleFactor)
                              .Field("referenceResolution", &CanvasScaler::referenceResolution)
                              .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
                              .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
                              .Field("physicalUnit", &CanvasScaler::physicalUnit)
                              .Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI)
                              .Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI)
                              .Field("dynamicPixelsPerUnit", &CanvasScaler::dynamicPixelsPerUnit);

}  // namespace

void CanvasScaler::Apply() {
  Canvas* canvas = GetHolon()->GetComponent<Canvas>();
  if (!IsActiveAndEnabled() || !canvas) return;
  if (!canvas->IsRootCanvas()) return Release(*canvas);
  _hasScaled = true;
  // The render mode is tested first, so a world-space canvas ignores uiScaleMode.
  if (canvas->GetRenderMode() == RenderMode::WorldSpace) {
    Scale(*canvas, dynamicPixelsPerUnit, referencePixelsPerUnit);
  } else if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
    Scale(*canvas, GetScreenScale(canvas->GetPixelRect().Size()), referencePixelsPerUnit);
  } else if (uiScaleMode == ScaleMode::ConstantPhysicalSize) {
    const float units = UnitsInInch(physicalUnit);
    // Makes one canvas unit one physical unit. With 96 DPI and points the factor is 96 / 72 = 1.33
    // pixels, and 100 reference pixels at a sprite DPI of 96 become 100 * 72 / 96 = 75.
    Scale(*canvas, PositiveOr(Screen::GetDpi(), fallbackScreenDPI) / units,
          referencePixelsPerUnit * units / defaultSpriteDPI);
  } else {
    Scale(*canvas, scaleFactor, referencePixelsPerUnit);
  }
}

float CanvasScaler::GetScreenScale(Vector2 screen) const {
  // A zero in referenceResolution divides to infinity or NaN, which counts as a ratio of 1. A
  // 1600x600 screen against 800x600 gives 2 and 1, so Expand returns 1 and Shrink returns 2.
  const float width = PositiveOr(screen.x / referenceResolution.x, 1);
  const float height = PositiveOr(screen.y / referenceResolution.y, 1);
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(width, height);
    case ScreenMatchMode::Shrink: return std::max(width, height);
    default: {
      const float match = Clamp01(matchWidthOrHeight);
      // A weighted geometric mean: ratios of 2 and 0.5 cancel to 1 at a match of 0.5, where an
      // arithmetic mean would give 1.25. Equal ratios are returned as they are, free of rounding
      // by pow.
      return width == height ? width : std::pow(width, 1 - match) * std::pow(height, match);
    }
  }
}

// A canvas that is merely hidden keeps its scale, so that showing it again rebuilds nothing twice.
void CanvasScaler::OnDisable() {
  Canvas* canvas = GetHolon()->GetComponent<Canvas>();
  if (canvas && GetHolon()->IsActiveInTree()) Release(*canvas);
}

// A hidden canvas that becomes nested gives its scale back too: it is no root to keep it for.
void CanvasScaler::OnParentChanged() {
  Canvas* canvas = GetHolon()->GetComponent<Canvas>();
  // Comes before Apply, which returns early for a hidden object and would leave the old scale in
  // place.
  if (canvas && !canvas->IsRootCanvas()) return Release(*canvas);
  Apply();
}

// Back to the defaults, under which a nested canvas reads its parent's settings.
void CanvasScaler::Release(Canvas& canvas) {
  // Clearing the flag in the same step makes a repeated release do nothing.
  if (std::exchange(_hasScaled, false)) Scale(canvas, 1, Canvas::kDefaultPixelsPerUnit);
}

}  // namespace lantern
