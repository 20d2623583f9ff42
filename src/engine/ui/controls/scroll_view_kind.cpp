/*
 * Describes ScrollView and ScrollRect to the reflection system from namespace-scope initializers.
 * DescribeScrollView lists the members that exist once, and WithAxis adds the four that exist per
 * axis, run once for each axis with its own names. ScrollRect names ScrollView as its base and
 * lists no members of its own.
 */
#include "engine/ui/controls/control_members.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

// The names of the properties that each axis has.
struct AxisNames {
  // All four have the same type and are filled in by position, so two names given in the wrong
  // order would still compile.
  std::string_view bar, visibility, spacing, position;
};

// The axis is a template argument, so the lambdas can use it without capturing anything.
template <int kAxis>
KindBuilder<ScrollView> WithAxis(KindBuilder<ScrollView> kind, AxisNames names) {
  using Visibility = ScrollView::ScrollbarVisibility;
  return kind
      .Property(
          names.bar, [](ScrollView& view) { return view.GetScrollbar(kAxis); },
          [](ScrollView& view, Scrollbar* bar) { view.SetScrollbar(kAxis, bar); })
      .Property(
          names.visibility, [](ScrollView& view) { return view.GetScrollbarVisibility(kAxis); },
          [](ScrollView& view, Visibility when) { view.SetScrollbarVisibility(kAxis, when); })
      .Property(
          names.spacing, [](ScrollView& view) { return view.GetScrollbarSpacing(kAxis); },
          [](ScrollView& view, float spacing) { view.SetScrollbarSpacing(kAxis, spacing); })
      .Derived(
          names.position, [](ScrollView& view) { return view.GetNormalizedPosition(kAxis); },
          [](ScrollView& view, float position) { view.SetNormalizedPosition(kAxis, position); });
}

const Kind& DescribeScrollView() {
  auto kind =
      WithCanvasElement(WithLayoutController(WithLayoutInput(Describe<ScrollView, Component>("ScrollView"))));
  // SetNormalizedPosition has one form for a vector and one for a single axis, so the chain has to
  // pick the vector form by its signature.
  kind.Property("content", &ScrollView::GetContent, &ScrollView::SetContent)
      .Property("viewport", &ScrollView::GetViewport, &ScrollView::SetViewport)
      .Field("horizontal", &ScrollView::horizontal)
      .Field("vertical", &ScrollView::vertical)
      .Field("movementType", &ScrollView::movementType)
      .Field("elasticity", &ScrollView::elasticity)
      .Field("inertia", &ScrollView::inertia)
      .Field("decelerationRate", &ScrollView::decelerationRate)
      .Field("scrollSensitivity", &ScrollView::scrollSensitivity)
      .Variable("velocity", &ScrollView::velocity)
      .Variable("onValueChanged", &ScrollView::onValueChanged)
      .Derived(
          "normalizedPosition", [](ScrollView& view) { return view.GetNormalizedPosition(); },
          Overload<void(Vector2)>(&ScrollView::SetNormalizedPosition))
      .Method("IsActive", &ScrollView::IsActive)
      .Method("StopMovement", &ScrollView::StopMovement)
      .Method("OnInitializePotentialDrag", &ScrollView::OnInitializePotentialDrag)
      .Method("OnBeginDrag", &ScrollView::OnBeginDrag)
      .Method("OnDrag", &ScrollView::OnDrag)
      .Method("OnEndDrag", &ScrollView::OnEndDrag)
      .Method("OnScroll", &ScrollView::OnScroll);
  // WithAxis takes the builder by value and its result is dropped here, so copies of a builder
  // must all write to one kind. If each copy held its own data, the horizontal properties would be
  // lost.
  WithAxis<0>(kind, {"horizontalScrollbar", "horizontalScrollbarVisibility", "horizontalScrollbarSpacing",
                     "horizontalNormalizedPosition"});
  // The builder turns into a reference to the kind, which has to outlive this function because
  // kScrollViewKind holds on to it.
  return WithAxis<1>(kind, {"verticalScrollbar", "verticalScrollbarVisibility", "verticalScrollbarSpacing",
                            "verticalNormalizedPosition"});
}

const Kind& kScrollViewKind = DescribeScrollView();
// Initializers in one file run from top to bottom, so the base is described before the kind that
// derives from it.
const Kind& kScrollRectKind = Describe<ScrollRect, ScrollView>("ScrollRect");

}  // namespace
}  // namespace lantern
