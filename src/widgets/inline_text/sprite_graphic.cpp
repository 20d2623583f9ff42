/*
 * Draws a mesh supplied from outside with the texture of one sprite sheet.
 */
#include "widgets/inline_text/sprite_graphic.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kSpriteGraphicKind =
    Describe<SpriteGraphic, Graphic>("SpriteGraphic").Field("m_spriteAsset", &SpriteGraphic::m_spriteAsset);

}  // namespace

Texture* SpriteGraphic::GetMainTexture() const {
  const SpriteAsset* asset = m_spriteAsset.Get();
  return asset && asset->texSource ? asset->texSource.Get() : Texture::White();
}

void SpriteGraphic::SetMesh(const Mesh& mesh) {
  GetCanvasRenderer()->SetMesh(mesh);
  // The material is refreshed with each mesh, as m_spriteAsset is a plain field whose change
  // notifies nothing.
  UpdateMaterial();
}

}  // namespace lantern
