// The bridges of the two kinds of mask.
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "ui_bridge/bridge.h"

namespace lantern {
namespace {

// RectTransform and Graphic are getters, so scripts can read what the mask works on but not
// exchange it; ShowMaskGraphic is the one property added here that they can set.
const auto& kMaskBridge = Bridge<Mask>("Mask")
                              .Blocks(kComponent)
                              .Getter("RectTransform")
                              .Property("ShowMaskGraphic")
                              .Getter("Graphic")
                              .Operation("MaskEnabled")
                              .Operation("IsRaycastLocationValid")
                              .Operation("GetModifiedMaterial");

// Shares the name IsRaycastLocationValid with Mask, so scripts ask either kind in the same way. It
// adds no property that can be set.
const auto& kRectMaskBridge = Bridge<RectMask2D>("RectMask2D")
                                  .Blocks(kComponent)
                                  .Getter("CanvasRect")
                                  .Getter("RectTransform")
                                  .Operation("IsRaycastLocationValid")
                                  .Operation("PerformClipping")
                                  .Operation("AddClippable")
                                  .Operation("RemoveClippable");

}  // namespace
}  // namespace lantern
