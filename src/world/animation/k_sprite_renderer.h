// The world implementation of the animator's renderer: an engine sprite renderer on an object of its own,
// drawn with the shared sheet material.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "world/animation/holon_sprite_renderer.h"

namespace lantern {

class KSpriteRenderer final : public KHolonSpriteRenderer {
 public:
  explicit KSpriteRenderer(std::string name);
  ~KSpriteRenderer() override;

  void SetSprite(Sprite* sprite) override;
  Sprite* GetSprite() const override;
  void SetVisible(bool visible) override;
  void SetMaterial(Material* material) override;
  void SetSortingOrder(int order) override;
  int GetSortingOrder() const override;
  void SetSortingLayerName(std::string_view name) override;
  std::string GetSortingLayerName() const override;
  void SetFloat(std::string_view name, float value) override;
  void SetTexture(Texture* texture, Texture* alphaTexture) override;
  void ApplyColorFilter(const ToolColorFilter* colorFilter) override;
  void Dispose() override;

  // Null once the object is gone.
  SpriteRenderer* GetRenderer() const { return _renderer.Get(); }

 private:
  Handle<SpriteRenderer> _renderer;
};

}  // namespace lantern
