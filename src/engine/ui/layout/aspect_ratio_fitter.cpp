/*
 * Recomputes one or both sides of the element from the ratio whenever a setting, the parent or the
 * rectangle changes. All triggers lead to Fit, which refuses to run inside itself.
 */
#include "engine/ui/layout/aspect_ratio_fitter.h"

#include <cmath>

#include "engine/base/scope_exit.h"
#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

const Kind& kAspectRatioFitterKind =
    WithLayoutController(Describe<AspectRatioFitter, Component>("AspectRatioFitter"))
        .Requires<RectTransform>()
        .Property("aspectMode", &AspectRatioFitter::GetAspectMode, &AspectRatioFitter::SetAspectMode)
        .Property("aspectRatio", &AspectRatioFitter::GetAspectRatio, &AspectRatioFitter::SetAspectRatio);

}  // namespace

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
  _mode = mode;
  Fit();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
  _ratio = ratio;
  Fit();
}

void AspectRatioFitter::Fit() {
  // The isnormal test turns away zero, NaN, infinity and subnormal numbers, so the divisions by
  // the ratio below are never by zero.
  if (_fitting || !IsActiveAndEnabled() || _ratio < 0 || !std::isnormal(_ratio)) return;
  _fitting = true;
  // Resizing the element can raise OnRectChanged, which calls Fit again; the flag ends that
  // recursion. It is cleared on scope exit because the switch returns from several places.
  const ScopeExit done([this] { _fitting = false; });

  RectTransform& element = *GetRectTransform();
  switch (_mode) {
    case AspectMode::WidthControlsHeight:
      return element.SetSizeWithCurrentAnchors(1, element.GetRect().width / _ratio);
    case AspectMode::HeightControlsWidth:
      return element.SetSizeWithCurrentAnchors(0, element.GetRect().height * _ratio);
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: return FitToParent(element);
    default: return;
  }
}

// With stretched anchors, every change of the parent's size reaches the element too.
void AspectRatioFitter::FitToParent(RectTransform& element) {
  const RectTransform* parent = element.GetParent() ? element.GetParent()->AsRect() : nullptr;
  if (!parent) return;
  const Vector2 room = parent->GetRect().Size();
  // For a ratio of 2 in a parent of 300 by 100, 200 < 300, so the parent is wider. FitInParent
  // takes the full height and a size delta of (-100, 0), giving 200 by 100; EnvelopeParent takes
  // the full width and (0, 50), giving 300 by 150.
  const bool parentIsWider = room.y * _ratio < room.x;
  const bool takesFullHeight = parentIsWider == (_mode == AspectMode::FitInParent);
  element.SetAnchorMin({0, 0});
  element.SetAnchorMax({1, 1});
  element.SetAnchoredPosition({0, 0});
  element.SetSizeDelta(takesFullHeight ? Vector2(room.y * _ratio - room.x, 0)
                                       : Vector2(0, room.x / _ratio - room.y));
}

}  // namespace lantern
