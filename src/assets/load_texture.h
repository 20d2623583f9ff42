// Shows the texture of a texture bundle in a raw image.
#pragma once

#include "assets/asset.h"
#include "engine/scene/component.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {

class RawImage;

class LoadTexture final : public Component {
 public:
  void OnStart() override;
  void OnDestroy() override { asset = nullptr; }

  std::string texturePath;  // below the texture folder
  Handle<RawImage> target;
  std::shared_ptr<KAsset> asset;  // keeps the bundle loaded

 private:
  void OnLoaded(const std::string& path, const std::shared_ptr<KAsset>& loaded);
  static Tasklet ShowTexture(Handle<LoadTexture> self, Handle<AssetBundle> bundle);
};

}  // namespace lantern
