/*
 * Gives scripts the Slider, the Scrollbar and the ScrollRect. The first two run one common block
 * and then add words of their own, while ScrollRect builds on the component and layout blocks and
 * gets none of the kSelectable words. The three are declared as their constants are initialised,
 * in the order in which they stand here.
 */
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/controls/slider.h"
#include "ui_bridge/controls/control_blocks.h"

namespace lantern {
namespace {

// Runs for both Slider and Scrollbar, so a word belongs here only if both kinds describe it;
// OnBeginDrag is noted for Scrollbar alone and so stays with that bridge. Blocks accepts nothing
// but the exact function pointer type, which a plain function gives; a lambda written straight
// into the call would not compile without a conversion.
void Track(BridgeClass& bridge) {
  bridge.Blocks(kSelectable, kCanvasElement)
      .Property("HandleRect")
      .Property("Direction")
      .Property("Value")
      .Property("OnValueChanged")
      .Operation("SetDirection")
      .Operation("OnInitializePotentialDrag")
      .Operation("OnDrag");
}

const auto& kSliderBridge = Bridge<Slider>("Slider")
                                .Blocks(&Track)
                                .Property("FillRect")
                                .Property("MinValue")
                                .Property("MaxValue")
                                .Property("WholeNumbers")
                                .Property("NormalizedValue");

const auto& kScrollbarBridge = Bridge<Scrollbar>("Scrollbar")
                                   .Blocks(&Track)
                                   .Property("Size")
                                   .Property("NumberOfSteps")
                                   .Operation("OnBeginDrag");

// Where a word names a vector property, setting one axis by name reads the whole value, replaces
// that axis and writes all of it back. With (0.25, 0.75) in place, setting Y to 1 hands the
// property's setter (0.25, 1). The setter therefore sees a full value each time, and the getter
// runs before it.
const auto& kScrollRectBridge = Bridge<ScrollRect>("ScrollRect")
                                    .Blocks(kComponent, kCanvasElement, kLayoutInput, kLayoutController)
                                    .Property("Content")
                                    .Property("Viewport")
                                    .Property("Horizontal")
                                    .Property("Vertical")
                                    .Property("MovementType")
                                    .Property("Elasticity")
                                    .Property("Inertia")
                                    .Property("DecelerationRate")
                                    .Property("ScrollSensitivity")
                                    .Property("HorizontalScrollbar")
                                    .Property("VerticalScrollbar")
                                    .Property("HorizontalScrollbarVisibility")
                                    .Property("VerticalScrollbarVisibility")
                                    .Property("HorizontalScrollbarSpacing")
                                    .Property("VerticalScrollbarSpacing")
                                    .Property("HorizontalNormalizedPosition")
                                    .Property("VerticalNormalizedPosition")
                                    .Property("NormalizedPosition")
                                    .Property("Velocity")
                                    .Property("OnValueChanged")
                                    .Operation("StopMovement")
                                    .Operation("OnScroll")
                                    .Operation("OnInitializePotentialDrag")
                                    .Operation("OnBeginDrag")
                                    .Operation("OnDrag")
                                    .Operation("OnEndDrag");

}  // namespace
}  // namespace lantern
