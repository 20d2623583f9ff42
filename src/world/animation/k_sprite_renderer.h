// The world implementation of the animator's renderer: an engine sprite renderer on an object of its own,
// drawn with the shared sheet material.
#pragma once

#include "engine/render/sprite_renderer.h"
#include "world/animation/sprite_renderer_contract.h"

namespace lantern {

class Holon;

class KSpriteRenderer final : public IKSpriteRenderer {
 public:
  explicit KSpriteRenderer(std::string name);
  ~KSpriteRenderer() override;

  void SetSprite(Sprite* sprite) override;
  Sprite* GetSprite() const override;
  void SetActive(bool active) override;
  bool IsActive() const override;
  void SetVisible(bool visible) override;
  void SetMaterial(Material* material) override;
  Transform* GetTransform() const override;
  void SetSortingOrder(int order) override;
  int GetSortingOrder() const override;
  void SetSortingLayerName(std::string_view name) override;
  std::string GetSortingLayerName() const override;
  void SetFloat(std::string_view name, float value) override;
  void SetTexture(Texture* texture, Texture* alphaTexture) override;
  void ApplyColorFilter(const ToolColorFilter* colorFilter) override;
  void Dispose() override;

  // Null once the object is gone.
  Holon* GetHolon() const { return _holon.Get(); }
  SpriteRenderer* GetRenderer() const { return _renderer.Get(); }

 private:
  Handle<Holon> _holon;
  Handle<SpriteRenderer> _renderer;
};

}  // namespace lantern
