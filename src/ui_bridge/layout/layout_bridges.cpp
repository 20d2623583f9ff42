// The bridges of the layout groups, the layout element and the fitters.
#include "engine/ui/layout/aspect_ratio_fitter.h"
#include "engine/ui/layout/content_size_fitter.h"
#include "engine/ui/layout/grid_layout_group.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/linear_layout_group.h"
#include "ui_bridge/bridge.h"

namespace lantern {
namespace {

// Shared by all three groups. The lambda captures nothing and the block is constexpr, so it is
// ready before any bridge below is built during static initialization.
constexpr BridgeClass::Block kGroup = [](BridgeClass& bridge) {
  bridge.Blocks(kComponent, kLayoutInput, kLayoutController)
      .Property("Spacing")
      .Property("Padding")
      .Property("ChildAlignment");
};

// Blocks nest: this one first runs kGroup, which in turn runs its own three. A horizontal or
// vertical group thus gets Spacing, Padding and ChildAlignment, and then the four flags on child
// size.
constexpr BridgeClass::Block kLinearGroup = [](BridgeClass& bridge) {
  bridge.Blocks(kGroup)
      .Property("ChildForceExpandWidth")
      .Property("ChildForceExpandHeight")
      .Property("ChildControlWidth")
      .Property("ChildControlHeight");
};

const auto& kHorizontalBridge = Bridge<HorizontalLayoutGroup>("HorizontalLayoutGroup").Blocks(kLinearGroup);

const auto& kVerticalBridge = Bridge<VerticalLayoutGroup>("VerticalLayoutGroup").Blocks(kLinearGroup);

// Built on kGroup and not on kLinearGroup, so the grid gets no ChildControl or ChildForceExpand
// flags; the size of its cells is set through CellSize.
const auto& kGridBridge = Bridge<GridLayoutGroup>("GridLayoutGroup")
                              .Blocks(kGroup)
                              .Property("StartCorner")
                              .Property("StartAxis")
                              .Property("CellSize")
                              .Property("Constraint")
                              .Property("ConstraintCount");

// Has the layout input block but not the controller block; the two fitters below are the reverse.
const auto& kLayoutElementBridge =
    Bridge<LayoutElement>("LayoutElement").Blocks(kComponent, kLayoutInput).Property("IgnoreLayout");

const auto& kContentSizeFitterBridge = Bridge<ContentSizeFitter>("ContentSizeFitter")
                                           .Blocks(kComponent, kLayoutController)
                                           .Property("HorizontalFit")
                                           .Property("VerticalFit");

const auto& kAspectRatioFitterBridge = Bridge<AspectRatioFitter>("AspectRatioFitter")
                                           .Blocks(kComponent, kLayoutController)
                                           .Property("AspectMode")
                                           .Property("AspectRatio");

}  // namespace
}  // namespace lantern
