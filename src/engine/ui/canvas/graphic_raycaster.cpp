/*
 * Finds the graphics under a screen point by walking the canvases and their items backwards, from
 * the last drawn to the first. VisitHits is the one walk behind Raycast, RaycastAll and
 * RaycastTopmost, which differ in the ray-casters they admit and in when they stop. Each item
 * names the ray-caster that serves it, so creating or destroying a ray-caster invalidates the
 * canvas contents.
 */
#include "engine/ui/canvas/graphic_raycaster.h"

#include <limits>

#include <glm/geometric.hpp>

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {
namespace {

// No sorting order can lie below this, so a canvas that is no overlay never ranks above one that
// is.
constexpr int kNoPriority = std::numeric_limits<int>::min();

// A mirroring scale does not turn an element round.
bool FacesViewer(const Transform& element, const Camera* camera) {
  const Vector3 forward(0, 0, 1);
  const Vector3 view = camera ? camera->GetTransform()->GetRotation() * forward : forward;
  // Only the sign counts: an element turned by 60 degrees gives 0.5 and still faces the viewer,
  // one turned by 180 gives -1. Exactly edge-on gives 0 and counts as turned away.
  return glm::dot(element.GetRotation() * forward, view) > 0;
}

// Expects an item with a ray-caster, which VisitHits checks beforehand.
bool IsHit(const CanvasContent::Item& item, Vector2 screenPoint, Camera* camera) {
  Graphic* graphic = item.graphic.Get();
  if (!graphic || !graphic->IsRaycastTarget() || item.stencil.mode == Stencil::Mode::Pop) return false;
  const RectTransform& rect = *graphic->GetRectTransform();
  // The rectangle test goes first: it rules out most misses before the graphic's own Raycast is
  // asked, and it fails for an element seen edge-on, which VisitHits relies on.
  return RectContainsScreenPoint(rect, screenPoint, camera) && item.renderer && !item.renderer->IsCulled() &&
         (!item.raycaster->ignoreReversedGraphics || FacesViewer(rect, camera)) &&
         graphic->Raycast(screenPoint, camera);
}

// Hands `take` the hits of the ray-casters that are `wanted`, topmost first, for as long as it returns true.
void VisitHits(Vector2 screenPoint, auto wanted, auto take) {
  const std::span<Canvas* const> canvases = Canvas::InDrawOrder();
  // Tests before it decrements, so the unsigned index ends cleanly at 0 and an empty span is not
  // entered.
  for (size_t place = canvases.size(); place-- > 0;) {
    Canvas& canvas = *canvases[place];
    Camera* camera = canvas.GetEventCamera();
    // A null camera means an overlay to the conversions below, so a canvas that merely lacks its
    // camera has to be skipped here.
    if (!camera && !canvas.IsOverlay()) continue;
    const std::span<const CanvasContent::Item> items = canvas.Items();
    // The signed index starts at -1 for a canvas without items, which ends the loop at once. It
    // also becomes the depth of the result: of two hits on one canvas, the later drawn has the
    // greater depth.
    for (int depth = static_cast<int>(items.size()) - 1; depth >= 0; --depth) {
      const CanvasContent::Item& item = items[depth];
      // The tests run from cheap to costly, and the first guards the dereferences in the other
      // two.
      if (!item.raycaster || !wanted(*item.raycaster) || !IsHit(item, screenPoint, camera)) continue;
      // Dereferenced without a test because IsHit has just mapped the same point onto the same
      // plane.
      const Vector3 world = *ScreenToWorldPoint(*item.graphic->GetTransform(), screenPoint, camera);
      if (!take(RaycastResult{item.graphic->GetHolon(), item.raycaster, depth, canvas.GetSortingLayerId(),
                              canvas.GetSortingOrder(), screenPoint, world})) {
        return;
      }
    }
  }
}

// Never stops the walk, and keeps what the vector already holds.
void AppendHits(Vector2 screenPoint, auto wanted, std::vector<RaycastResult>& results) {
  VisitHits(screenPoint, wanted, [&](const RaycastResult& hit) {
    results.push_back(hit);
    return true;
  });
}

bool IsInUse(const GraphicRaycaster& raycaster) { return raycaster.IsActiveAndEnabled(); }

std::string Label(const Object* object) {
  return object ? fmt::format("{} ({})", object->GetName(), object->GetKind().name) : "";
}

const Kind& kResultKind = Describe<RaycastResult>("RaycastResult")
                              .Record()
                              .Field("holon", &RaycastResult::holon)
                              .Field("raycaster", &RaycastResult::raycaster)
                              .Field("depth", &RaycastResult::depth)
                              .Field("sortingLayer", &RaycastResult::sortingLayer)
                              .Field("sortingOrder", &RaycastResult::sortingOrder)
                              .Field("screenPosition", &RaycastResult::screenPosition)
                              .Field("worldPosition", &RaycastResult::worldPosition);

const Kind& kRaycasterKind = Describe<GraphicRaycaster, Component>("GraphicRaycaster")
                                 .Requires<Canvas>()
                                 .Field("ignoreReversedGraphics", &GraphicRaycaster::ignoreReversedGraphics)
                                 .Field("blockingObjects", &GraphicRaycaster::blockingObjects)
                                 .ReadOnly("eventCamera", &GraphicRaycaster::GetEventCamera)
                                 .ReadOnly("sortOrderPriority", &GraphicRaycaster::GetSortOrderPriority)
                                 .ReadOnly("renderOrderPriority", &GraphicRaycaster::GetRenderOrderPriority)
                                 .Method("ToString", &GraphicRaycaster::ToString);

}  // namespace

// Walks every canvas, since nested ones may be served by this ray-caster too. Unlike RaycastAll,
// it does not ask here whether the ray-caster is enabled.
void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
  AppendHits(
      screenPoint, [this](const GraphicRaycaster& raycaster) { return &raycaster == this; }, results);
}

void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  AppendHits(screenPoint, &IsInUse, results);
}

Holon* RaycastTopmost(Vector2 screenPoint) {
  Holon* topmost = nullptr;
  // Returning false ends the walk at the first hit, which is the topmost because the walk runs
  // backwards.
  VisitHits(screenPoint, &IsInUse, [&](const RaycastResult& hit) {
    topmost = hit.holon.Get();
    return false;
  });
  return topmost;
}

Canvas* GraphicRaycaster::GetCanvas() const { return GetHolon()->GetComponent<Canvas>(); }

Camera* GraphicRaycaster::GetEventCamera() const {
  const Canvas* canvas = GetCanvas();
  if (!canvas || GetOverlayCanvas()) return nullptr;
  Camera* own = canvas->GetWorldCamera();
  // Only a world-space canvas falls back to the main camera. A camera-space canvas without a
  // camera of its own gives null, as an overlay does.
  return own || canvas->GetRenderMode() != RenderMode::WorldSpace ? own : Camera::Main();
}

const Canvas* GraphicRaycaster::GetOverlayCanvas() const {
  const Canvas* canvas = GetCanvas();
  return canvas && canvas->GetRenderMode() == RenderMode::ScreenSpaceOverlay ? canvas : nullptr;
}

int GraphicRaycaster::GetSortOrderPriority() const {
  const Canvas* canvas = GetOverlayCanvas();
  return canvas ? canvas->GetSortingOrder() : kNoPriority;
}

int GraphicRaycaster::GetRenderOrderPriority() const {
  const Canvas* canvas = GetOverlayCanvas();
  // The render order is read from the root canvas, whereas the sorting order above comes from the
  // ray-caster's own canvas.
  return canvas ? canvas->GetRootCanvas()->GetRenderOrder() : kNoPriority;
}

std::string GraphicRaycaster::ToString() const {
  return fmt::format("Name: {}\neventCamera: {}\nsortOrderPriority: {}\nrenderOrderPriority: {}",
                     Label(GetHolon()), Label(GetEventCamera()), GetSortOrderPriority(),
                     GetRenderOrderPriority());
}

// A new ray-caster may take over items that one further up has served so far.
void GraphicRaycaster::OnCreate() { CanvasContent::InvalidateAll(); }

// Without this, items would go on naming a ray-caster that is gone.
GraphicRaycaster::~GraphicRaycaster() { CanvasContent::InvalidateAll(); }

}  // namespace lantern
