/*
 * Sets the element's size, one axis at a time, to what its layout inputs ask for.
 */
#include "engine/ui/layout/content_size_fitter.h"

#include "engine/reflect/describe.h"
#include "engine/ui/layout/layout_input.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

const Kind& kContentSizeFitterKind =
    WithLayoutController(Describe<ContentSizeFitter, Component>("ContentSizeFitter"))
        .Requires<RectTransform>()
        .Property("horizontalFit", &ContentSizeFitter::GetHorizontalFit, &ContentSizeFitter::SetHorizontalFit)
        .Property("verticalFit", &ContentSizeFitter::GetVerticalFit, &ContentSizeFitter::SetVerticalFit);

}  // namespace

void ContentSizeFitter::Fit(int axis, FitMode mode) {
  if (mode != FitMode::MinSize && mode != FitMode::PreferredSize) return;
  RectTransform& element = *GetRectTransform();
  // The sizes are read when the axis is fitted, not earlier. Since the layout pass does the
  // horizontal axis first, a height that depends on wrapping is measured at the width just set.
  const LayoutSizes sizes = GetLayoutSizes(element, axis);
  element.SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
}

}  // namespace lantern
