// The sprite sheet of a frame animation: a colour texture, perhaps an alpha texture, and an index of
// rectangles.
#pragma once

#include <vector>

#include "assets/asset.h"
#include "engine/base/string_map.h"

namespace lantern {

class Sprite;
class Texture;

// Lives in its bundle's record. Every failure is logged and leaves fewer sprites, or none.
class KTextureSprite final : public KAssetObject, public std::enable_shared_from_this<KTextureSprite> {
 public:
  static constexpr std::string_view TEXTURE_SUFFIX = "_tex_rgb";
  static constexpr std::string_view ALPHA_TEXTURE_SUFFIX = "_tex_a";
  static constexpr std::string_view PARAM_SUFFIX = "_txt";
  static constexpr int MAX_TEXTURE_SIZE = 2048;

  void Load(const std::string& name, KAsset* asset);
  void Dispose() override;

  // Each of these may be null.
  Texture* GetTexture() const;
  Texture* GetAlphaTexture() const;
  Sprite* GetSprite(int index) const;
  Sprite* GetSprite(std::string_view name) const;

 private:
  void AddSprite(std::string_view line);

  Ref<Texture> _texture;
  Ref<Texture> _alphaTexture;
  std::vector<Ref<Sprite>> _spriteList;
  StringMap<Handle<Sprite>> _spriteDict;
};

class KAssetTextureSprite {
 public:
  // The sheet that the asset's record holds, whatever its name; built on first use. Null only for a null
  // asset.
  static std::shared_ptr<KTextureSprite> GetTextureSprite(KAsset* asset, const std::string& name);
};

}  // namespace lantern
