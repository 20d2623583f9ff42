// How the masks, groups and other filters above a graphic act on it.
#include "engine/base/scope_exit.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/mask.h"
#include "engine/ui/graphics/rect_mask_2d.h"
#include "engine/ui/graphics/stencil_material.h"

namespace lantern {
namespace {

// Which filters still count on the way up from a graphic.
struct FilterScope {
  // Has no default: Raycast fills it from the maskable flag, so a graphic that is not maskable
  // passes over the masks from the start.
  bool masks;
  bool groups = true;
  bool others = true;

  bool Includes(Component& filter) const {
    // Groups are judged by their own flag alone, so a canvas that sorts apart does not shut them
    // out.
    if (filter.As<CanvasGroup>()) return groups;
    return others && (masks || !(filter.As<Mask>() || filter.As<RectMask2D>()));
  }
};

}  // namespace

void Graphic::SetMaskable(bool maskable) {
  if (std::exchange(_maskable, maskable) == maskable) return;
  RecalculateClipping();
  RecalculateMasking();
}

void Graphic::RecalculateMasking() {
  CanvasContent::InvalidateAll();
  SetMaterialDirty();
}

Stencil Graphic::GetStencil(uint8_t masksAbove) const {
  // Two masks above give a test with the count 2. With none, or when not maskable, the graphic is
  // drawn with the default stencil.
  return _maskable && masksAbove > 0 ? Stencil{Stencil::Mode::Test, masksAbove} : Stencil();
}

Material* Graphic::GetModifiedMaterial(Material* baseMaterial) {
  return GetStencilMaterial(baseMaterial, GetStencil(Mask::CountAbove(*GetTransform())));
}

Material* Graphic::GetMaterialForRendering() {
  const Mask* mask = GetHolon()->GetComponent<Mask>();
  // A graphic that carries an enabled mask itself is drawn with the material that the mask makes,
  // not with the plain test.
  return mask && mask->MaskEnabled() ? mask->GetModifiedMaterial(GetMaterial())
                                     : GetModifiedMaterial(GetMaterial());
}

void Graphic::RecalculateClipping() {
  // Null for an inactive or unmaskable graphic, which makes the lines below take it out of its
  // former mask. AddClippable is called even if the mask is unchanged, so it has to bear repeats.
  RectMask2D* clipper = _maskable && IsActiveAndEnabled() ? RectMask2D::FindAbove(*GetTransform()) : nullptr;
  const Handle<RectMask2D> former = std::exchange(_clipper, clipper);
  if (clipper) clipper->AddClippable(this);
  if (former && former.Get() != clipper) former->RemoveClippable(this);
}

void Graphic::SetClipRect(const Rect& clipRect, bool validRect) {
  GetCanvasRenderer()->SetClipRect(validRect ? std::optional(clipRect) : std::nullopt);
}

void Graphic::Cull(const Rect& clipRect, bool validRect) {
  const Canvas* canvas = GetCanvas();
  const Matrix4x4 worldToCanvas =
      canvas ? canvas->GetRootCanvas()->GetTransform()->GetWorldToLocal() : Matrix4x4();
  // An invalid rectangle hides the graphic here, whereas SetClipRect takes it to mean no clipping.
  SetCulled(!validRect || !clipRect.Overlaps(GetRectIn(*GetRectTransform(), worldToCanvas)));
}

void Graphic::SetCulled(bool culled) {
  CanvasRenderer& renderer = *GetCanvasRenderer();
  if (renderer.IsCulled() == culled) return;
  renderer.SetCulled(culled);
  // A listener that fails must not leave the graphic with its old mesh.
  const ScopeExit react([&] { OnCullingChanged(); });
  // The copied pointer keeps the event alive if a listener replaces it. An event that nobody has
  // asked for is not created.
  if (const std::shared_ptr<CullStateEvent> event = _onCullStateChanged.value_or(nullptr))
    event->Invoke(culled);
}

// A graphic that is being hidden does not tell its listeners that it shows.
void Graphic::ReleaseClipping() {
  // Tests the field, because GetCanvasRenderer could add a renderer just to reset it.
  if (!_renderer) return;
  _renderer->SetClipRect(std::nullopt);
  if (IsActiveAndEnabled()) {
    SetCulled(false);
  } else {
    _renderer->SetCulled(false);
  }
}

void Graphic::OnCullingChanged() {
  // Picks up the changes that Rebuild left waiting while the graphic was culled.
  if ((_verticesDirty || _materialDirty) && _renderer && !_renderer->IsCulled()) QueueGraphicRebuild(*this);
}

std::shared_ptr<Graphic::CullStateEvent> Graphic::GetOnCullStateChanged() {
  // The optional tells "never asked for" from "set to null", so a null that was set stays null.
  if (!_onCullStateChanged) _onCullStateChanged = std::make_shared<CullStateEvent>();
  return *_onCullStateChanged;
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) {
  if (!IsActiveAndEnabled()) return false;
  FilterScope scope{_maskable};
  for (const Transform* at = GetTransform(); at; at = at->GetParent()) {
    const Holon& holon = *at->GetHolon();
    for (Component* component : holon.Components()) {
      auto* filter = component->IsEnabled() ? component->As<RaycastFilter>() : nullptr;
      if (filter && scope.Includes(*component) && !filter->IsRaycastLocationValid(screenPoint, eventCamera))
        return false;
    }
    // Both checks follow this object's own filters and so affect its parents alone: a group that
    // ignores its parents is still asked itself, but the groups above it are not.
    const CanvasGroup* group = holon.GetComponent<CanvasGroup>();
    if (group && group->IsEnabled() && group->GetIgnoreParentGroups()) scope.groups = false;
    // What is drawn apart from the shapes above it is hit apart from them too.
    if (Canvas::SortsApart(holon)) scope.others = false;
  }
  return true;
}

}  // namespace lantern
