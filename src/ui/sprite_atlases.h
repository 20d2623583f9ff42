// The sprites of the loaded atlases, and the images that show them or wait for them.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "assets/asset.h"
#include "engine/base/string_map.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace lantern {

class Image;

using SpriteTable = StringMap<Handle<Sprite>>;
// The table is null when the atlas failed to load.
using SpriteActionCallback = Callback<void(std::shared_ptr<SpriteTable>)>;

// An atlas is a UI bundle whose name ends in "atlas.kui". It stays loaded while an image that was given one
// of its sprites exists. Hold this in a shared_ptr.
class SpriteAtlases : public std::enable_shared_from_this<SpriteAtlases> {
 public:
  // Fully transparent: what an image shows while it waits.
  static inline Ref<Texture> EmptyTexture;
  static inline Ref<Sprite> EmptySprite;
  static void MakeEmptySprite();

  // Never loads: null while the atlas is not there. A wrong name is logged and gives the empty sprite.
  Sprite* TryGetSprite(std::string_view atlasName, std::string_view spriteName) const;
  // Replaces the image's earlier request. The first request for an atlas is always answered later.
  void SetImageSprite(Image* image, std::string_view atlasName, std::string_view spriteName,
                      bool setNativeSize);
  // Whether the image still waits for the atlas of an earlier request.
  bool IsWaiting(const Image& image) const;
  // Whether the image already shows this sprite of this atlas.
  static bool Shows(const Image& image, std::string_view atlasName, std::string_view spriteName);
  void LoadSpriteToImage(Image* image, const std::string& atlasName, std::string spriteName,
                         bool setNativeSize);
  // Answers once: inside the call when the atlas is loaded, and otherwise on its arrival.
  void SetSpriteByAtlasName(const std::string& atlasName, SpriteActionCallback callback);

  // These two may be told of any UI bundle, any number of times.
  void OnAtlasLoadComplete(const std::string& path, const std::shared_ptr<KAsset>& asset);
  void OnDestoryAssetBundle(std::string_view path);
  // Lets go of the atlases whose images are all destroyed, at most once a second.
  void CheckImageReference();
  void ClearSprites() { _allAtlas.clear(); }

  // The latest callback that SetSpriteByAtlasName could not answer at once.
  SpriteActionCallback spriteCallback;

 private:
  struct ImageAssetsReference {
    std::shared_ptr<KAsset> asset;
    std::unordered_map<int, Handle<Image>> images;  // by instance id
  };

  struct WaitSpriteImage {
    Handle<Image> image;
    std::string spriteName;
    bool setNativeSize;
  };

  std::shared_ptr<SpriteTable> FindTable(std::string_view atlasName) const;
  void Load(const std::string& atlasName, SpriteActionCallback callback = nullptr);
  void Register(std::string name, const KAsset* asset);
  void Withdraw(const Image& image);

  StringMap<std::shared_ptr<SpriteTable>> _allAtlas;
  std::map<std::string, ImageAssetsReference> _references;
  StringMap<std::vector<WaitSpriteImage>> _waiting;
  float _lastCheckImageReferenceTime = 0;
};

}  // namespace lantern
