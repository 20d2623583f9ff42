/*
 * Switches a colour effect on the main camera between normal and grey, at once or by a linear
 * tween of its saturation, where 1 is normal and 0 is grey. Init must run first, since the other
 * calls only use the effect it found. At most one tween is remembered, and each new change
 * completes it before touching the effect.
 */
#include "world/animation/tone_curves.h"

#include "core/logger.h"
#include "engine/reflect/describe.h"
#include "engine/tween/tweens.h"

namespace lantern {
namespace {

const Kind& kToneCurvesClass = Describe<KToneCurvesHelper>("KToneCurvesHelper")
                                   .Exported("Framework")
                                   .Static("Init", &KToneCurvesHelper::Init)
                                   .Static("ShowNormal", &KToneCurvesHelper::ShowNormal)
                                   .Static("ShowGrey", &KToneCurvesHelper::ShowGrey)
                                   .Static("TweenGrey", &KToneCurvesHelper::TweenGrey)
                                   .Static("TweenNormal", &KToneCurvesHelper::TweenNormal);

}  // namespace

void KToneCurvesHelper::Init() {
  const Camera* camera = Camera::Main();
  // The result is remembered, null included, so a main camera that appears or changes later is
  // used only after another Init.
  _toneCurves = camera ? camera->GetHolon()->GetComponent<ColorCurves>() : nullptr;
}

// The operation name serves the log message only; callers stop when this returns null.
ColorCurves* KToneCurvesHelper::FindCurves(std::string_view operation) {
  ColorCurves* curves = _toneCurves.Get();
  if (!curves) Logger::Error(operation, " Error, _toneCurves is null");
  return curves;
}

void KToneCurvesHelper::CompleteRunningTween() {
  // The member is emptied before Kill, so a completion callback that runs inside it already finds
  // no running tween.
  if (const TweenPtr running = std::exchange(_tweener, nullptr)) running->Kill(true);
}

void KToneCurvesHelper::ShowNormal() {
  ColorCurves* curves = FindCurves("ShowNormal");
  if (!curves) return;
  // Must come before the two writes below: completing a running TweenGrey takes the saturation to
  // 0, which would undo them.
  CompleteRunningTween();
  curves->SetEnabled(false);
  curves->SetSaturation(1);
}

void KToneCurvesHelper::ShowGrey() {
  ColorCurves* curves = FindCurves("ShowGrey");
  if (!curves) return;
  // Completing a running TweenNormal switches the effect off, so the effect has to be enabled
  // after this, not before.
  CompleteRunningTween();
  curves->SetSaturation(0);
  curves->SetEnabled(true);
}

void KToneCurvesHelper::TweenGrey(float duration) {
  ColorCurves* curves = FindCurves("TweenGrey");
  if (!curves) return;
  CompleteRunningTween();
  // The tween starts from the present saturation, and the effect must be on for the steps to show.
  curves->SetEnabled(true);
  _tweener =
      Tweens::OfProperty(*curves, &ColorCurves::GetSaturation, &ColorCurves::SetSaturation, 0, duration)
          ->SetEase(Ease::Linear);
}

void KToneCurvesHelper::TweenNormal(float duration) {
  ColorCurves* curves = FindCurves("TweenNormal");
  if (!curves) return;
  CompleteRunningTween();
  // The effect may be destroyed while the tween runs, so the callback holds a handle and checks it
  // instead of keeping the raw pointer.
  const Handle<ColorCurves> handle = curves;
  _tweener =
      Tweens::OfProperty(*curves, &ColorCurves::GetSaturation, &ColorCurves::SetSaturation, 1, duration)
          ->SetEase(Ease::Linear)
          ->OnComplete([handle] {
            if (ColorCurves* done = handle.Get()) done->SetEnabled(false);
          });
}

}  // namespace lantern
