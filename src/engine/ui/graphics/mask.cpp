/*
 * Works out the stencil state for a mask's graphic from its depth among enclosing masks. Changing
 * the mask's state makes the affected graphics recalculate their masking, and GetModifiedMaterial
 * then counts the masks above and asks for the matching stencil material. Raycasts are judged
 * separately, by the rectangle.
 */
#include "engine/ui/graphics/mask.h"

#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/stencil_material.h"

namespace lantern {
namespace {

const Kind& kMaskKind = Describe<Mask, Component>("Mask")
                            .Requires<RectTransform>()
                            .Property("showMaskGraphic", &Mask::GetShowMaskGraphic, &Mask::SetShowMaskGraphic)
                            .ReadOnly("rectTransform", &Mask::GetRectTransform)
                            .ReadOnly("graphic", &Mask::GetGraphic)
                            .Method("MaskEnabled", &Mask::MaskEnabled)
                            .Method("IsRaycastLocationValid", &Mask::IsRaycastLocationValid)
                            .Method("GetModifiedMaterial", &Mask::GetModifiedMaterial);

}  // namespace

uint8_t Mask::CountAbove(const Transform& element) {
  uint8_t count = 0;
  // The test is on the object being left, so a mask on the same object as a canvas that sorts
  // apart still counts for its children, but nothing higher does.
  for (const Transform* at = &element; at->GetParent() && !Canvas::SortsApart(*at->GetHolon());
       at = at->GetParent()) {
    const Mask* mask = at->GetParent()->GetHolon()->GetComponent<Mask>();
    // MaskEnabled comes first because it ensures that the graphic is not null. The count stops at
    // kDeepest, so it cannot wrap round to 0.
    if (mask && mask->MaskEnabled() && mask->GetGraphic()->IsEnabled() && count < kDeepest) ++count;
  }
  return count;
}

void Mask::SetShowMaskGraphic(bool show) {
  if (std::exchange(_showMaskGraphic, show) == show) return;
  // Showing or hiding does not alter the depth of the masks below, so the mask's own graphic is
  // enough.
  if (Graphic* graphic = GetGraphic()) graphic->RecalculateMasking();
}

Stencil Mask::GetStencil(uint8_t masksAbove) const {
  return {_showMaskGraphic ? Stencil::Mode::Push : Stencil::Mode::PushHidden, masksAbove};
}

Material* Mask::GetModifiedMaterial(Material* baseMaterial) const {
  return MaskEnabled() ? GetStencilMaterial(baseMaterial, GetStencil(CountAbove(*GetTransform())))
                       : baseMaterial;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
  // The shape of the graphic plays no part here, and a disabled mask lets every point through.
  return !IsActiveAndEnabled() || RectContainsScreenPoint(*GetRectTransform(), screenPoint, eventCamera);
}

void Mask::Refresh() {
  if (!GetHolon()->IsActiveInTree()) return;
  for (Graphic* graphic : GetHolon()->GetComponentsInChildren<Graphic>()) graphic->RecalculateMasking();
}

}  // namespace lantern
