// Shows one sprite sheet's texture with the mesh that its inline-sprite manager gives it.
#pragma once

#include "engine/ui/graphics/graphic.h"
#include "widgets/inline_text/sprite_asset.h"

namespace lantern {

class SpriteGraphic final : public Graphic {
 public:
  // The sheet's texture, or else white.
  Texture* GetMainTexture() const override;
  void SetMesh(const Mesh& mesh);

  Ref<SpriteAsset> m_spriteAsset;

 protected:
  // The mesh comes from the manager alone, so a rebuild keeps it.
  void UpdateGeometry() override {}
};

}  // namespace lantern
