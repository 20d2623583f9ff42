// The still image: an icon from a sprite-sheet bundle or from a UI atlas, shown in place of, or beside, the
// parts.
#include <cmath>
#include <filesystem>

#include "assets/asset_loader.h"
#include "assets/file_helper.h"
#include "assets/texture_sprite.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/text_util.h"
#include "ui/sprite_atlases.h"
#include "ui/view_manager.h"
#include "world/animation/shared_material.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

constexpr int kImagePriority = 5;

}  // namespace

SpriteRenderer* KUnit::GetOrMakeImage(std::string_view objectName, Material* material) {
  SpriteRenderer* image = GetImageRenderer();
  // One renderer serves both kinds of image. The name counts only when the object is created; a
  // reused object keeps its first name.
  if (!image) {
    Holon* holon = Holon::Create(std::string(objectName), GetTransform());
    image = holon->AddComponent<SpriteRenderer>();
    _dropImage = image;
  }
  // Set on every call, because bundle images and atlas icons use different materials on the same
  // renderer.
  image->SetMaterial(material);
  return image;
}

void KUnit::SetImage(const std::string& resPath, const std::string& fileName, int maxSize) {
  if (_disposed || !Services::loader) return;
  const std::string path = KFileHelper::RES_DIR + ToLower(resPath);
  // The answer remembers the request number of this moment. Reset and Dispose raise the number, so
  // an answer that arrives after either is dropped and cannot put an old icon on a blank unit.
  const auto answer = [weak = weak_from_this(), request = _imageRequests, fileName, maxSize](
                          const std::string& loaded, const std::shared_ptr<KAsset>& asset) {
    const std::shared_ptr<KUnit> unit = weak.lock();
    if (!unit || unit->_imageRequests != request || !asset || !unit->GetHolon()) return;
    SpriteRenderer& image =
        *unit->GetOrMakeImage("Image" + fileName, KSharedMaterial::textureSpriteMaterial());
    // The unit keeps a hold on the asset that the shown sheet comes from, and lets go of the one
    // before.
    unit->_imageAsset = asset;
    // An icon from an atlas leaves its size in the scale of the shared object; a bundle image
    // needs it back at 1.
    image.GetTransform()->SetLocalScale({1, 1, 1});
    const std::string sheetName = std::filesystem::path(loaded).stem().string();
    const std::shared_ptr<KTextureSprite> sheet =
        KAssetTextureSprite::GetTextureSprite(asset.get(), sheetName);
    // A missing sheet or sprite gives null, which blanks the image instead of leaving the previous
    // picture.
    Sprite* sprite = sheet ? sheet->GetSprite(fileName) : nullptr;
    image.SetSprite(sprite);
    KSharedMaterial::SetTexture(&image, sheet ? sheet->GetTexture() : nullptr,
                                sheet ? sheet->GetAlphaTexture() : nullptr);
    // An earlier, larger picture may have left the renderer sliced, with a size of its own.
    image.SetDrawMode(SpriteRenderer::DrawMode::Simple);
    if (sprite) {
      const Vector2 size = sprite->GetRect().Size();
      const float longer = std::max(size.x, size.y);
      // Only larger pictures are changed: 200 by 100 with a maxSize of 80 gives a scale of 0.4 and
      // a size of 80 by 40. A picture that fits keeps its size.
      if (longer > static_cast<float>(maxSize)) {
        // Rounded half to even, so that the longer side comes out at exactly maxSize.
        const float scale = static_cast<float>(maxSize) / longer;
        image.SetDrawMode(SpriteRenderer::DrawMode::Sliced);
        image.SetSize({std::nearbyint(size.x * scale), std::nearbyint(size.y * scale)});
      }
    }
    // Gives the image its place at once; UpdateDepths sets the same order again as the unit moves.
    image.SetSortingOrder(unit->GetMainPartDepth());
  };
  Services::loader->LoadAsset(KAssetType::Bundle, path, answer, kImagePriority);
}

void KUnit::SetImageBySprite(const std::string& atlasName, const std::string& spriteName, int maxSize) {
  if (_disposed || !Services::viewManager) return;
  const auto answer = [weak = weak_from_this(), request = _imageRequests, atlasName, spriteName,
                       maxSize](const std::shared_ptr<SpriteTable>& table) {
    const std::shared_ptr<KUnit> unit = weak.lock();
    if (!unit || unit->_imageRequests != request || !table || !unit->GetHolon()) return;
    SpriteRenderer& image = *unit->GetOrMakeImage("Icon" + spriteName, nullptr);
    // The atlas supplies this picture, so the bundle asset of an earlier SetImage is no longer
    // needed.
    unit->_imageAsset = nullptr;
    // Textures that a bundle image set on this renderer would otherwise stay in its values beside
    // the new sprite.
    image.Values().SetTexture("_MainTex", nullptr);
    image.Values().SetTexture("_AlphaTex", nullptr);
    const auto found = table->find(spriteName);
    if (found == table->end())
      Logger::Error("Atlas:[", atlasName, "] not contains sprite:[", spriteName, "]");
    // A name that the atlas lacks is logged and then shown as an empty image, not as the previous
    // icon.
    image.SetSprite(found == table->end() ? nullptr : found->second.Get());
    image.SetDrawMode(SpriteRenderer::DrawMode::Simple);
    image.GetTransform()->SetLocalPosition({});
    const auto size = static_cast<float>(maxSize);
    // Here maxSize is the scale itself and not an upper limit: 64 scales the sprite by 64 on both
    // axes, however large it is.
    image.GetTransform()->SetLocalScale({size, size, 0});
    image.SetSortingOrder(unit->GetMainPartDepth());
  };
  Services::viewManager->GetAtlases().SetSpriteByAtlasName(atlasName, answer);
}

}  // namespace lantern
