// The bridges of canvases and of the components that sit beside them.
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/canvas_scaler.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/events/event_data.h"
#include "ui_bridge/bridge.h"

namespace lantern {
namespace {

// An empty tag: it gives the described class a type to hang on, while the lists that New makes are
// plain vectors of RaycastResult.
struct RaycastResultList {};
const Kind& kResultListClass = Describe<RaycastResultList>("RaycastResultList").Exported().Static("New", [] {
  // A fresh, empty list at each call. Its element type has to stay the one Raycast takes below, or
  // a list made here could not be handed to it.
  return std::vector<RaycastResult>();
});

// Adapts the scripts' call to the engine's: of the event only the position is used, and the hits
// come back through the caller's list, since nothing is returned.
void Raycast(GraphicRaycaster& self, PointerEventData& event,
             std::shared_ptr<std::vector<RaycastResult>> results) {
  self.Raycast(event.position, Require(results));
}

// Getters have a read side alone, while properties can be written as well: sorting is changed
// through SortingOrder, but RenderOrder can only be read. The three statics carry the Canvas_
// prefix in their own strings, and are tied to functions outright because they are no members of
// Canvas: two belong to Material and one is a free function.
const auto& kCanvasBridge = Bridge<Canvas>("Canvas")
                                .Blocks(kObject, kBehaviour)
                                .Property("RenderMode")
                                .Getter("IsRootCanvas")
                                .Property("WorldCamera")
                                .Getter("PixelRect")
                                .Property("ScaleFactor")
                                .Property("ReferencePixelsPerUnit")
                                .Property("OverridePixelPerfect")
                                .Property("PixelPerfect")
                                .Property("PlaneDistance")
                                .Getter("RenderOrder")
                                .Property("OverrideSorting")
                                .Property("SortingOrder")
                                .Property("TargetDisplay")
                                .Property("NormalizedSortingGridSize")
                                .Property("SortingLayerID")
                                .Getter("CachedSortingLayerValue")
                                .Property("AdditionalShaderChannels")
                                .Property("SortingLayerName")
                                .Getter("RootCanvas")
                                .Static("Canvas_GetDefaultCanvasMaterial", &Material::DefaultUi)
                                .Static("Canvas_GetETC1SupportedCanvasMaterial", &Material::SplitAlphaUi)
                                .Static("Canvas_ForceUpdateCanvases", &ForceUpdateCanvases);

// Asks for kObject but not for kBehaviour, unlike the canvas above.
const auto& kGroupBridge = Bridge<CanvasGroup>("CanvasGroup")
                               .Blocks(kObject)
                               .Property("Alpha")
                               .Property("Interactable")
                               .Property("BlocksRaycasts")
                               .Property("IgnoreParentGroups")
                               .Operation("IsRaycastLocationValid");

const auto& kScalerBridge = Bridge<CanvasScaler>("CanvasScaler")
                                .Blocks(kComponent)
                                .Property("UiScaleMode")
                                .Property("ReferencePixelsPerUnit")
                                .Property("ScaleFactor")
                                .Property("ReferenceResolution")
                                .Property("ScreenMatchMode")
                                .Property("MatchWidthOrHeight")
                                .Property("PhysicalUnit")
                                .Property("FallbackScreenDPI")
                                .Property("DefaultSpriteDPI")
                                .Property("DynamicPixelsPerUnit");

// Raycast is bound to the adapter above and not left to its name, because the engine's own takes a
// position and a list where scripts pass an event. ToString needs no adapter and goes by its name.
const auto& kRaycasterBridge = Bridge<GraphicRaycaster>("GraphicRaycaster")
                                   .Blocks(kComponent)
                                   .Getter("SortOrderPriority")
                                   .Getter("RenderOrderPriority")
                                   .Property("IgnoreReversedGraphics")
                                   .Property("BlockingObjects")
                                   .Getter("EventCamera")
                                   .Operation("Raycast", &Raycast)
                                   .Operation("ToString");

}  // namespace
}  // namespace lantern
