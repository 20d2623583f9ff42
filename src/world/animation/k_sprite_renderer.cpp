/*
 * Draws animation frames in the world through a sprite renderer component on an object that the
 * base class holds. Plain settings go straight to the component, while floats, textures and the
 * colour filter become values of this one renderer, so the shared material stays untouched. Each
 * call looks the component up again and does nothing, or returns an empty value, once it is gone.
 */
#include "world/animation/k_sprite_renderer.h"

#include "engine/scene/holon.h"
#include "world/animation/color_filter.h"
#include "world/animation/shared_material.h"

namespace lantern {

// The base is constructed first, so GetHolon already returns the new object when the body adds the
// component to it.
KSpriteRenderer::KSpriteRenderer(std::string name) : KHolonSpriteRenderer(Holon::Create(std::move(name))) {
  SpriteRenderer* renderer = GetHolon()->AddComponent<SpriteRenderer>();
  renderer->SetMaterial(KSharedMaterial::textureSpriteMaterial());
  _renderer = renderer;
}

// Nobody could reach the object any more, and it would stand on screen for good.
KSpriteRenderer::~KSpriteRenderer() { Dispose(); }

void KSpriteRenderer::SetSprite(Sprite* sprite) {
  if (SpriteRenderer* renderer = _renderer.Get()) renderer->SetSprite(sprite);
}

Sprite* KSpriteRenderer::GetSprite() const {
  const SpriteRenderer* renderer = _renderer.Get();
  return renderer ? renderer->GetSprite() : nullptr;
}

void KSpriteRenderer::SetVisible(bool visible) {
  SpriteRenderer* renderer = _renderer.Get();
  // The flag is written only when it changes, so an animator may repeat the same value every
  // frame.
  if (renderer && renderer->IsEnabled() != visible) renderer->SetEnabled(visible);
}

void KSpriteRenderer::SetMaterial(Material* material) {
  if (SpriteRenderer* renderer = _renderer.Get()) renderer->SetMaterial(material);
}

void KSpriteRenderer::SetSortingOrder(int order) {
  if (SpriteRenderer* renderer = _renderer.Get()) renderer->SetSortingOrder(order);
}

int KSpriteRenderer::GetSortingOrder() const {
  const SpriteRenderer* renderer = _renderer.Get();
  return renderer ? renderer->GetSortingOrder() : 0;
}

void KSpriteRenderer::SetSortingLayerName(std::string_view name) {
  if (SpriteRenderer* renderer = _renderer.Get()) renderer->SetSortingLayerName(name);
}

std::string KSpriteRenderer::GetSortingLayerName() const {
  const SpriteRenderer* renderer = _renderer.Get();
  return renderer ? renderer->GetSortingLayerName() : std::string();
}

void KSpriteRenderer::SetFloat(std::string_view name, float value) {
  KSharedMaterial::SetFloat(_renderer.Get(), name, value);
}

// A null colour texture does not clear the old one: (null, A) replaces just the alpha texture, and
// (null, null) changes nothing.
void KSpriteRenderer::SetTexture(Texture* texture, Texture* alphaTexture) {
  KSharedMaterial::SetTexture(_renderer.Get(), texture, alphaTexture);
}

void KSpriteRenderer::ApplyColorFilter(const ToolColorFilter* colorFilter) {
  ToolColorFilter::Apply(_renderer.Get(), colorFilter);
}

// Runs from the destructor too, so it must stand being called twice; the second time both handles
// are already empty.
void KSpriteRenderer::Dispose() {
  _renderer = nullptr;
  DestroyHolon();
}

}  // namespace lantern
