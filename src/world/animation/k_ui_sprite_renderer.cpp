/*
 * Shows animation frames in the UI through an image component, sizing the rectangle to each
 * sprite. Floats, textures and colour filters are written into a material that belongs to this
 * renderer alone, cloned the first time one is needed. Calls that need the image do nothing once
 * it is gone, but the sorting calls throw in either case.
 */
#include "world/animation/k_ui_sprite_renderer.h"

#include "engine/base/error.h"
#include "engine/scene/holon.h"
#include "world/animation/color_filter.h"

namespace lantern {
namespace {

// Being noreturn, it lets the getters below that return a value end without a return statement.
[[noreturn]] void ThrowNoSorting() { throw Error("a UI sprite renderer has no sorting order or layer"); }

}  // namespace

KUISpriteRenderer::KUISpriteRenderer(std::string name)
    : KHolonSpriteRenderer(Holon::CreateRect(std::move(name))) {
  Holon* holon = GetHolon();
  _image = holon->AddComponent<Image>();
  _rect = holon->GetRectTransform();
}

void KUISpriteRenderer::SetSprite(Sprite* sprite) {
  Image* image = _image.Get();
  if (!sprite || !image || !GetHolon()) return;
  const Rect& rect = sprite->GetRect();
  // A sprite without width or height would divide by zero below, so the previous pivot and size
  // stay while the image still takes the sprite.
  if (RectTransform* transform = _rect.Get(); transform && rect.width != 0 && rect.height != 0) {
    // The sprite's pivot is in the units of its rectangle, the transform's is a fraction: (32, 16)
    // on a 64 by 64 sprite becomes (0.5, 0.25).
    _pivot = sprite->GetPivot() / Vector2(rect.width, rect.height);
    transform->SetPivot(_pivot);
    transform->SetSizeDelta({rect.width, rect.height});
  }
  image->SetSprite(sprite);
}

Sprite* KUISpriteRenderer::GetSprite() const {
  const Image* image = _image.Get();
  return image ? image->GetSprite() : nullptr;
}

void KUISpriteRenderer::SetMaterial(Material* material) {
  Image* image = _image.Get();
  if (!image) return;
  // The member holds the clone, so the next edits find it and do not clone again. Null drops the
  // own material, and the next edit then starts from whatever the image reports.
  _material = material ? material->Clone() : nullptr;
  image->SetMaterial(_material.Get());
}

Material* KUISpriteRenderer::GetMaterial() const {
  const Image* image = _image.Get();
  return image ? image->GetMaterial() : nullptr;
}

// Every value write passes through here. Returns null when the image is gone, so callers check
// before they write.
Material* KUISpriteRenderer::EditMaterial() {
  Image* image = _image.Get();
  if (!image) return nullptr;
  // The default material is everyone's.
  if (!_material) SetMaterial(image->GetMaterial());
  image->SetMaterialDirty();
  return _material.Get();
}

void KUISpriteRenderer::SetSortingOrder(int) { ThrowNoSorting(); }
int KUISpriteRenderer::GetSortingOrder() const { ThrowNoSorting(); }
void KUISpriteRenderer::SetSortingLayerName(std::string_view) { ThrowNoSorting(); }
std::string KUISpriteRenderer::GetSortingLayerName() const { ThrowNoSorting(); }

void KUISpriteRenderer::SetFloat(std::string_view name, float value) {
  if (Material* material = EditMaterial()) material->Values().SetFloat(name, value);
}

void KUISpriteRenderer::SetTexture(Texture* texture, Texture* alphaTexture) {
  // Both textures are replaced as given, so a null alpha texture clears the old one, and a null
  // colour texture clears that as well.
  if (Material* material = EditMaterial()) {
    material->Values().mainTexture = texture;
    material->Values().alphaTexture = alphaTexture;
  }
}

// Even a null filter goes through EditMaterial, so taking a filter away can also give the image
// its own copy of the material.
void KUISpriteRenderer::ApplyColorFilter(const ToolColorFilter* colorFilter) {
  ToolColorFilter::Apply(EditMaterial(), colorFilter);
}

void KUISpriteRenderer::Dispose() {
  _image = nullptr;
  _rect = nullptr;
  DestroyHolon();
}

bool KUISpriteRenderer::GetRaycastTarget() const {
  const Image* image = _image.Get();
  return image && image->IsRaycastTarget();
}

void KUISpriteRenderer::SetRaycastTarget(bool target) {
  if (Image* image = _image.Get()) image->SetRaycastTarget(target);
}

}  // namespace lantern
