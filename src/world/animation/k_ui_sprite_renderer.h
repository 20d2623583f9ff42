// The UI implementation of the animator's renderer: a UI image on an object of its own, so that world
// animations can show inside views.
#pragma once

#include "engine/ui/graphics/image.h"
#include "world/animation/holon_sprite_renderer.h"

namespace lantern {

class RectTransform;

class KUISpriteRenderer final : public KHolonSpriteRenderer {
 public:
  explicit KUISpriteRenderer(std::string name);
  ~KUISpriteRenderer() override { Dispose(); }

  // A null sprite keeps the image as it is, so clearing a frame does not blank a view.
  void SetSprite(Sprite* sprite) override;
  Sprite* GetSprite() const override;
  // Images have no such switch.
  void SetVisible(bool) override {}
  // The image takes a copy of its own, so that the values below change this renderer only.
  void SetMaterial(Material* material) override;
  Material* GetMaterial() const;
  // A UI image has no sorting; each of these throws.
  void SetSortingOrder(int order) override;
  int GetSortingOrder() const override;
  void SetSortingLayerName(std::string_view name) override;
  std::string GetSortingLayerName() const override;
  void SetFloat(std::string_view name, float value) override;
  void SetTexture(Texture* texture, Texture* alphaTexture) override;
  void ApplyColorFilter(const ToolColorFilter* colorFilter) override;
  void Dispose() override;

  bool GetRaycastTarget() const;
  void SetRaycastTarget(bool target);
  Image* GetImage() const { return _image.Get(); }
  // The normalised pivot of the last sprite shown.
  Vector2 GetPivot() const { return _pivot; }

 private:
  // The image's own material, which the caller is about to change.
  Material* EditMaterial();

  Handle<Image> _image;
  Handle<RectTransform> _rect;
  Ref<Material> _material;
  Vector2 _pivot{0, 0};
};

}  // namespace lantern
