/*
 * Clips graphics to the rectangle of a mask, narrowed by the masks around it, and culls those
 * wholly outside. Graphics are registered with a mask through AddClippable, and enabled masks
 * stand in a shared list that PerformAllClipping walks. Each pass compares a graphic's recorded
 * state with its present one and touches only those that moved, changed size or face a new clip
 * rectangle. All rectangles are compared in the space of the root canvas.
 */
#include "engine/ui/graphics/rect_mask_2d.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_point.h"

namespace lantern {
namespace {

// Constant initialisation makes the list ready before any dynamic initialiser runs. It holds plain
// pointers, so a mask has to leave through OnDisable before it is destroyed.
constinit std::vector<RectMask2D*> enabledMasks;

Rect Intersection(const Rect& a, const Rect& b) {
  const Vector2 min = glm::max(a.Min(), b.Min());
  // The outer max stops the size from going negative. For 0 to 10 and 20 to 30 on one axis, both
  // ends become 20 and the width is 0.
  return Rect::FromCorners(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

const Transform* FindRootCanvas(const Transform& element) {
  const Canvas* canvas = element.GetHolon()->GetComponentInParent<Canvas>();
  return canvas ? canvas->GetRootCanvas()->GetTransform() : nullptr;
}

// Unlike Rect::Overlaps, this keeps an element without width or height, whose text may still overflow.
bool Touches(const Rect& clip, const Rect& element) {
  return element.Max().x >= clip.x && element.x <= clip.Max().x && element.Max().y >= clip.y &&
         element.y <= clip.Max().y;
}

const Kind& kRectMaskKind = Describe<RectMask2D, Component>("RectMask2D")
                                .Requires<RectTransform>()
                                .ReadOnly("canvasRect", &RectMask2D::GetCanvasRect)
                                .ReadOnly("rectTransform", &RectMask2D::GetRectTransform)
                                .Method("IsRaycastLocationValid", &RectMask2D::IsRaycastLocationValid)
                                .Method("PerformClipping", &RectMask2D::PerformClipping)
                                .Method("AddClippable", &RectMask2D::AddClippable)
                                .Method("RemoveClippable", &RectMask2D::RemoveClippable);

}  // namespace

// The search begins at the parent, so a mask never finds itself. GetCompoundRect relies on this:
// each recursive step goes further up, and so it ends.
RectMask2D* RectMask2D::FindAbove(const Transform& element) {
  for (const Transform* at = &element; at->GetParent() && !Canvas::SortsApart(*at->GetHolon());
       at = at->GetParent()) {
    auto* mask = at->GetParent()->GetHolon()->GetComponent<RectMask2D>();
    if (mask && mask->IsActiveAndEnabled()) return mask;
  }
  return nullptr;
}

Rect RectMask2D::GetCanvasRect() const {
  const Transform* canvas = FindRootCanvas(*GetTransform());
  return canvas ? GetRectIn(*GetRectTransform(), *canvas) : Rect();
}

Rect RectMask2D::GetCompoundRect() const {
  const RectMask2D* outer = FindAbove(*GetTransform());
  return outer ? Intersection(GetCanvasRect(), outer->GetCompoundRect()) : GetCanvasRect();
}

// This loop and the next go by index, since a change of cull state reaches scripts.
void RectMask2D::PerformAllClipping() {
  for (size_t i = 0; i < enabledMasks.size(); ++i) enabledMasks[i]->PerformClipping();
}

void RectMask2D::PerformClipping() {
  const Transform* canvas = FindRootCanvas(*GetTransform());
  if (!canvas || !IsActiveAndEnabled()) return;
  const Matrix4x4 worldToCanvas = canvas->GetWorldToLocal();
  const Rect clip = GetCompoundRect();
  const bool isOpen = clip.width > 0 && clip.height > 0;
  // A new rectangle concerns every graphic, so clearing the flags makes each record differ from
  // the one built below.
  if (std::exchange(_appliedRect, clip) != clip) {
    for (Clippable& clippable : _clippables) clippable.isClipped = false;
  }

  // Gaps go before the loop, while no index is in use.
  DropRemoved();
  for (size_t i = 0; i < _clippables.size(); ++i) {
    Graphic* graphic = _clippables[i].graphic.Get();
    if (!graphic) continue;
    const RectTransform& rect = *graphic->GetRectTransform();
    const Clippable now{graphic, true, rect.GetWorldVersion(), rect.GetRect()};
    // The new record is stored before the calls below, which can reach scripts that change the
    // list. The loop holds no reference into the list for the same reason.
    if (std::exchange(_clippables[i], now) == now) continue;
    graphic->SetClipRect(clip, true);
    // An empty clip rectangle culls everything, including elements on its edge that Touches would
    // keep.
    RunGuarded([&] { graphic->SetCulled(!isOpen || !Touches(clip, GetRectIn(rect, worldToCanvas))); });
  }
}

void RectMask2D::AddClippable(Graphic* graphic) {
  if (!graphic) return;
  // The size of the list is the index that a new graphic will get. One that is already registered
  // keeps its place and has its record replaced, so it never appears twice.
  const auto [place, isNew] = _places.try_emplace(graphic->GetInstanceId(), _clippables.size());
  if (isNew) _clippables.emplace_back();
  _clippables[place->second] = {graphic};
}

// Leaves a gap, so that hiding a long list takes time in proportion to its length.
void RectMask2D::RemoveClippable(Graphic* graphic) {
  const auto place = graphic ? _places.find(graphic->GetInstanceId()) : _places.end();
  if (place == _places.end()) return;
  // The other records do not move, so their indices in _places stay right until DropRemoved closes
  // the gap.
  _clippables[place->second] = {};
  _places.erase(place);
  graphic->ReleaseClipping();
}

void RectMask2D::DropRemoved() {
  // Records whose graphic no longer exists go too. Erasing shifts the later ones, so the indices
  // are rebuilt: after a gap at 1, the record at 2 moves to 1.
  if (std::erase_if(_clippables, [](const Clippable& clippable) { return !clippable.graphic; }) == 0) return;
  _places.clear();
  for (size_t i = 0; i < _clippables.size(); ++i) _places[_clippables[i].graphic->GetInstanceId()] = i;
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
  // Only this mask's own rectangle is tested, not the compound one.
  return !IsActiveAndEnabled() || RectContainsScreenPoint(*GetRectTransform(), screenPoint, eventCamera);
}

void RectMask2D::OnEnable() {
  enabledMasks.push_back(this);
  for (Graphic* graphic : GetHolon()->GetComponentsInChildren<Graphic>()) graphic->RecalculateClipping();
}

void RectMask2D::OnDisable() {
  std::erase(enabledMasks, this);
  _places.clear();
  // Both containers are emptied first, so a RemoveClippable call that comes back during the loop
  // finds nothing and cannot disturb it. That is why the loop releases each graphic itself.
  for (const Clippable& clippable : std::exchange(_clippables, {})) {
    Graphic* graphic = clippable.graphic.Get();
    if (!graphic) continue;
    graphic->RecalculateClipping();
    RunGuarded([&] { graphic->ReleaseClipping(); });
  }
}

}  // namespace lantern
