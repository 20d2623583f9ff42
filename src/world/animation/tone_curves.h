// Turns the whole picture grey and back, at once or over time, through the main camera's colour curves.
#pragma once

#include "engine/render/camera.h"
#include "engine/tween/tween.h"

namespace lantern {

class KToneCurvesHelper {
 public:
  // Finds the effect on the main camera; start-up runs it each time.
  static void Init();

  // Each first completes a change that is still running. Without an effect, each logs an error.
  static void ShowNormal();
  static void ShowGrey();
  static void TweenGrey(float duration);
  // Switches the effect off once the colours are back.
  static void TweenNormal(float duration);

 private:
  static ColorCurves* FindCurves(std::string_view operation);
  static void CompleteRunningTween();

  static inline Handle<ColorCurves> _toneCurves;
  static inline TweenPtr _tweener;
};

}  // namespace lantern
