/*
 * Describes the renderers to scripts: the common contract first, then the world and UI classes on
 * top of it, and a switch for the shared material's blocks. Script calls on the contract are
 * virtual, so the same property can act differently on the two classes.
 */
#include "core/tool_utils.h"
#include "engine/reflect/describe.h"
#include "world/animation/color_filter.h"
#include "world/animation/k_sprite_renderer.h"
#include "world/animation/k_ui_sprite_renderer.h"
#include "world/animation/shared_material.h"

namespace lantern {
namespace {

// Reading "active" also asks whether the parents are active, so it can give false right after true
// was written. On a UI renderer, reading or writing either sorting property throws.
const Kind& kRendererContract =
    Describe<IKSpriteRenderer>("IKSpriteRenderer")
        .Derived("sprite", &IKSpriteRenderer::GetSprite, &IKSpriteRenderer::SetSprite)
        .Derived("active", &IKSpriteRenderer::IsActive, &IKSpriteRenderer::SetActive)
        .ReadOnly("transform", &IKSpriteRenderer::GetTransform)
        .Derived("sortingOrder", &IKSpriteRenderer::GetSortingOrder, &IKSpriteRenderer::SetSortingOrder)
        .Derived("sortingLayerName", &IKSpriteRenderer::GetSortingLayerName,
                 &IKSpriteRenderer::SetSortingLayerName)
        .Method("SetFloat", &IKSpriteRenderer::SetFloat)
        .Method("SetTexture", &IKSpriteRenderer::SetTexture)
        .Method("ApplyColorFilter", &IKSpriteRenderer::ApplyColorFilter)
        .Method("Dispose", &IKSpriteRenderer::Dispose);

// Adds nothing of its own; scripts use a world renderer through the contract's members alone.
const Kind& kSpriteRendererClass = Describe<KSpriteRenderer, IKSpriteRenderer>("KSpriteRenderer");

// Writing "material" stores a clone, so reading it back gives a different object from the one
// written.
const Kind& kUiSpriteRendererClass =
    Describe<KUISpriteRenderer, IKSpriteRenderer>("KUISpriteRenderer")
        .Derived("raycastTarget", &KUISpriteRenderer::GetRaycastTarget, &KUISpriteRenderer::SetRaycastTarget)
        .Derived("material", &KUISpriteRenderer::GetMaterial, &KUISpriteRenderer::SetMaterial);

// Adds the switch to a class described elsewhere. It is one setting for the whole process, not for
// a single renderer.
const Kind& kToolUtilsMaterials =
    Extend<ToolUtils>().Static("SetSharedMaterialUseNewBlock", &KSharedMaterial::SetUseNewBlock);

}  // namespace
}  // namespace lantern
