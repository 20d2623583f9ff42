/*
 * Resolves what a canvas takes from the canvases above it, orders the enabled ones for drawing,
 * and fits the rectangle of a screen-space root to the pixels it covers. Enabling puts a canvas on
 * a shared list that InDrawOrder, FollowScreen and FollowPixelGrid read, and disabling takes it
 * off. Setters built on Change call NotifyChanged, which drops the flattened content, updates the
 * rectangle and then tells the graphics below. DriveRect saves the canvas's own placement before
 * overwriting it, and ReleaseRect restores it, so the two must stay paired through _ownPlacement.
 */
#include "engine/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/host/screen.h"
#include "engine/reflect/describe.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas/canvas_scaler.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {
namespace {

constinit std::vector<Canvas*> enabledCanvases;

// The order in which the renderer draws them.
auto SortKey(const Canvas* canvas) {
  // Tuples compare from the left, so an overlay (true) lands above the others (false) whatever
  // their order: a camera canvas with sorting order 50 is still below an overlay with 0. The
  // instance id comes last, to settle ties the same way on every call.
  const Camera* camera = canvas->GetEventCamera();
  return std::tuple(canvas->IsOverlay(), camera ? camera->GetDepth() : 0, canvas->GetSortingLayerValue(),
                    canvas->GetSortingOrder(), canvas->GetInstanceId());
}

}  // namespace

// The three Field entries bind straight to members and bypass Change, so writing them notifies
// nothing.
const Kind& Canvas::kKind =
    Describe<Canvas, Component>("Canvas")
        .Requires<RectTransform>()
        .Property("renderMode", &Canvas::GetRenderMode, &Canvas::SetRenderMode)
        .Property("worldCamera", &Canvas::GetWorldCamera, &Canvas::SetWorldCamera)
        .Property("planeDistance", &Canvas::GetPlaneDistance, &Canvas::SetPlaneDistance)
        .Property("scaleFactor", &Canvas::GetScaleFactor, &Canvas::SetScaleFactor)
        .Property("referencePixelsPerUnit", &Canvas::GetReferencePixelsPerUnit,
                  &Canvas::SetReferencePixelsPerUnit)
        .Property("overridePixelPerfect", &Canvas::GetOverridePixelPerfect, &Canvas::SetOverridePixelPerfect)
        .Property("pixelPerfect", &Canvas::GetPixelPerfect, &Canvas::SetPixelPerfect)
        .Property("overrideSorting", &Canvas::GetOverrideSorting, &Canvas::SetOverrideSorting)
        .Property("sortingOrder", &Canvas::GetSortingOrder, &Canvas::SetSortingOrder)
        .Property("sortingLayerID", &Canvas::GetSortingLayerId, &Canvas::SetSortingLayerId)
        .Derived("sortingLayerName", &Canvas::GetSortingLayerName, &Canvas::SetSortingLayerName)
        .Field("targetDisplay", &Canvas::_targetDisplay)
        .Field("normalizedSortingGridSize", &Canvas::_normalizedSortingGridSize)
        .Field("additionalShaderChannels", &Canvas::_additionalShaderChannels)
        .ReadOnly("cachedSortingLayerValue", &Canvas::GetSortingLayerValue)
        .ReadOnly("renderOrder", &Canvas::GetRenderOrder)
        .ReadOnly("isRootCanvas", &Canvas::IsRootCanvas)
        .ReadOnly("rootCanvas", &Canvas::GetRootCanvas)
        .ReadOnly("pixelRect", &Canvas::GetPixelRect);

Canvas* Canvas::FindFor(const Transform& element) {
  for (const Transform* at = &element; at; at = at->GetParent()) {
    Canvas* canvas = at->GetHolon()->GetComponent<Canvas>();
    // A disabled canvas is stepped over here, while GetParentCanvas stops at it.
    if (canvas && canvas->IsActiveAndEnabled()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::GetParentCanvas() const {
  for (const Transform* at = GetTransform()->GetParent(); at; at = at->GetParent()) {
    Canvas* canvas = at->GetHolon()->GetComponent<Canvas>();
    // A canvas being destroyed no longer counts as a parent, so those below it resolve to the next
    // one up, or become roots themselves.
    if (canvas && !canvas->IsBeingDestroyed()) return canvas;
  }
  return nullptr;
}

Canvas* Canvas::GetRootCanvas() const {
  const Canvas* parent = GetParentCanvas();
  // The recursion ends at a canvas without a parent, so the result is never null and callers
  // dereference it unchecked.
  return parent ? parent->GetRootCanvas() : const_cast<Canvas*>(this);
}

Canvas* Canvas::GetSortingCanvas() const {
  // Overriding sorting cuts the search short. With root A, plain B below it and overriding C below
  // B, B resolves to A, and a plain canvas below C resolves to C.
  const Canvas* parent = _overrideSorting ? nullptr : GetParentCanvas();
  return parent ? parent->GetSortingCanvas() : const_cast<Canvas*>(this);
}

bool Canvas::SortsApart(const Holon& holon) {
  const Canvas* canvas = holon.GetComponent<Canvas>();
  return canvas && canvas->_overrideSorting && canvas->IsActiveAndEnabled();
}

bool Canvas::IsOverlay() const {
  // The root's fields are read directly, so a mode or camera set on a nested canvas has no say.
  const Canvas& root = *GetRootCanvas();
  return root._renderMode != RenderMode::WorldSpace &&
         !(root._renderMode == RenderMode::ScreenSpaceCamera && root._worldCamera);
}

Camera* Canvas::GetEventCamera() const {
  if (IsOverlay()) return nullptr;
  // Camera mode without a camera has already returned as an overlay, so the main camera stands in
  // only for world-space canvases.
  Camera* own = GetRootCanvas()->_worldCamera.Get();
  return own ? own : Camera::Main();
}

Rect Canvas::GetPixelRect() const {
  const Camera* camera = GetEventCamera();
  return Rect::FromCorners(
      {}, camera ? Vector2(camera->GetPixelWidth(), camera->GetPixelHeight()) : Screen::GetSize());
}

bool Canvas::IsPixelPerfect() const {
  // The override only shuts out the parent; a canvas's own true flag holds without it. Under a
  // pixel-perfect parent, a false flag gives true without the override and false with it.
  const Canvas* parent = _overridePixelPerfect ? nullptr : GetParentCanvas();
  return _pixelPerfect || (parent && parent->IsPixelPerfect());
}

std::string Canvas::GetSortingLayerName() const { return SortingLayer::FromId(_sortingLayerId).name; }

void Canvas::SetSortingLayerName(std::string_view name) { _sortingLayerId = SortingLayer::FromName(name).id; }

int Canvas::GetSortingLayerValue() const { return SortingLayer::FromId(_sortingLayerId).value; }

std::span<Canvas* const> Canvas::InDrawOrder() {
  static std::vector<std::pair<decltype(SortKey(nullptr)), Canvas*>> keyed;
  static std::vector<Canvas*> sorted;
  keyed.clear();
  for (Canvas* canvas : enabledCanvases) {
    // Other nested canvases are drawn as part of their sorting canvas's items, so they get no
    // entry.
    if (canvas->GetSortingCanvas() == canvas) keyed.emplace_back(SortKey(canvas), canvas);
  }
  // Keys are worked out once per canvas beforehand, because each one walks up the hierarchy to
  // find the root.
  std::ranges::sort(keyed);
  sorted.clear();
  for (const auto& entry : keyed) sorted.push_back(entry.second);
  return sorted;
}

int Canvas::GetRenderOrder() const {
  const std::span<Canvas* const> order = InDrawOrder();
  const auto found = std::ranges::find(order, GetSortingCanvas());
  // A nested canvas reports the place of its sorting canvas. 0 is also the answer when that one is
  // not in the list, as for a disabled root.
  return found != order.end() ? static_cast<int>(found - order.begin()) : 0;
}

DrawPlace Canvas::GetDrawPlace() const {
  DrawPlace place{DrawPlace::Space::World, nullptr, _sortingLayerId, _sortingOrder};
  if (IsOverlay()) {
    place.space = DrawPlace::Space::Overlay;
  } else if (GetRootCanvas()->_renderMode == RenderMode::ScreenSpaceCamera) {
    place.space = DrawPlace::Space::Camera;
    place.camera = GetEventCamera();
  }
  return place;
}

// By index, since a change of rectangle can reach scripts.
void Canvas::FollowScreen() {
  for (size_t i = 0; i < enabledCanvases.size(); ++i) {
    Canvas& canvas = *enabledCanvases[i];
    // Goes before UpdateRect, so that a scale factor it sets counts in the same pass.
    // SetPlaneDistance only stores its value, and this pass is what brings it into effect.
    if (auto* scaler = canvas.GetHolon()->GetComponent<CanvasScaler>()) scaler->Apply();
    canvas.UpdateRect();
  }
}

void Canvas::FollowPixelGrid() {
  for (const Canvas* canvas : enabledCanvases) {
    if (!canvas->_pixelPerfect) continue;
    canvas->GetHolon()->Walk([](Holon& holon) {
      if (auto* graphic = holon.GetComponent<Graphic>()) graphic->FollowPixelGrid();
      return holon.IsActiveInTree();
    });
  }
}

void Canvas::UpdateRect() {
  // A root that is merely disabled takes neither branch and keeps the rectangle it was last given.
  if (IsBeingDestroyed() || _renderMode == RenderMode::WorldSpace || !IsRootCanvas()) {
    ReleaseRect();
  } else if (IsActiveAndEnabled()) {
    DriveRect();
  }
}

void Canvas::DriveRect() {
  RectTransform& rect = *GetRectTransform();
  // Saved only on the first drive; a later call would record the driven values as the canvas's
  // own.
  if (!_ownPlacement) {
    _ownPlacement = {rect.GetAnchorMin(),    rect.GetAnchorMax(),          rect.GetPivot(),
                     rect.GetSizeDelta(),    rect.GetAnchoredPosition3D(), rect.GetLocalScale(),
                     rect.GetLocalRotation()};
  }
  const Vector2 pixels = GetPixelRect().Size();
  // Zero, negative, infinite and NaN factors count as 1. For 1920x1080 pixels and a factor of 2
  // the size is 960x540, which the scale of 2 brings back to full size.
  const float factor = _scaleFactor > 0 && std::isfinite(_scaleFactor) ? _scaleFactor : 1;
  rect.SetAnchorMin({});
  rect.SetAnchorMax({});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetSizeDelta(pixels / factor);

  const Camera* camera = GetEventCamera();
  const Vector3 center(pixels / 2.0f, camera ? _planeDistance : 0);
  // With a camera, the scale makes the canvas fill its view height: for orthographic size 5, 1080
  // pixels and factor 2 it is 2 * 2 * 5 / 1080, and 540 canvas units times that are 10 world
  // units, twice the orthographic size.
  const WorldPlacement wanted =
      camera ? WorldPlacement{camera->ScreenToWorldPoint(center), camera->GetTransform()->GetRotation(),
                              factor * 2 * camera->GetOrthographicSize() / pixels.y}
             : WorldPlacement{center, {}, factor};
  // Placing it again would count as a move of everything on it.
  if (wanted == _drivenTo && rect.GetWorldVersion() == _drivenVersion) return;
  rect.SetPosition(wanted.position);
  rect.SetRotation(wanted.rotation);
  rect.SetLocalScale(Vector3(wanted.scale));
  _drivenTo = wanted;
  // Read after the setters, so that their own changes do not look like a move by someone else on
  // the next call.
  _drivenVersion = rect.GetWorldVersion();
}

void Canvas::ReleaseRect() {
  // Emptied before the setters run, so a second call finds nothing to restore and the next
  // DriveRect saves afresh.
  const std::optional<Placement> own = std::exchange(_ownPlacement, std::nullopt);
  if (!own) return;
  RectTransform& rect = *GetRectTransform();
  rect.SetAnchorMin(own->anchorMin);
  rect.SetAnchorMax(own->anchorMax);
  rect.SetPivot(own->pivot);
  rect.SetSizeDelta(own->sizeDelta);
  rect.SetAnchoredPosition3D(own->position);
  rect.SetLocalScale(own->scale);
  rect.SetLocalRotation(own->rotation);
}

void Canvas::NotifyChanged() {
  if (!WasCreated() || !GetHolon()->IsActiveInTree()) return;
  CanvasContent::InvalidateAll();
  UpdateRect();
  for (Graphic* graphic : GetHolon()->GetComponentsInChildren<Graphic>()) graphic->OnCanvasChanged();
}

void Canvas::OnEnable() {
  enabledCanvases.push_back(this);
  StartDrawing(*this);
  NotifyChanged();
}

void Canvas::OnDisable() {
  std::erase(enabledCanvases, this);
  StopDrawing();
  // NotifyChanged returns early when the object is inactive, so the content is invalidated here
  // regardless.
  CanvasContent::InvalidateAll();
  NotifyChanged();
}

// Even a disabled canvas has been hiding what is below it.
void Canvas::OnDestroy() { NotifyChanged(); }

// The own placement was given back before the move. A canvas that is still an enabled screen-space
// root saves it again as the move left it and is driven anew; one that is now nested keeps it.
void Canvas::OnParentChanged() {
  CanvasContent::InvalidateAll();
  UpdateRect();
}

}  // namespace lantern
