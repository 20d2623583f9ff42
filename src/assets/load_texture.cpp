#include "assets/load_texture.h"

#include "assets/asset_loader.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/raw_image.h"

namespace lantern {
namespace {

const Kind& kLoadTextureKind = Describe<LoadTexture, Component>("LoadTexture")
                                   .Field("texturePath", &LoadTexture::texturePath)
                                   .Field("target", &LoadTexture::target)
                                   .ReadOnly("asset", &LoadTexture::asset);

}  // namespace

void LoadTexture::OnStart() {
  if (!target) return EngineLog::Error("LoadTexture Start Error, target == null, name:" + GetName());
  if (texturePath.empty()) return;
  Require(Services::loader)
      .LoadAsset(KAssetType::Bundle, KFileHelper::TEXTURE_AB_DIR + texturePath,
                 {this, &LoadTexture::OnLoaded});
}

void LoadTexture::OnLoaded(const std::string&, const std::shared_ptr<KAsset>& loaded) {
  if (!loaded || !loaded->GetAssetBundle()) return;
  asset = loaded;
  // Not tied to this component, so that a view which is hidden meanwhile still gets its picture.
  StartTasklet(ShowTexture(this, loaded->GetAssetBundle()));
}

Tasklet LoadTexture::ShowTexture(Handle<LoadTexture> self, Handle<AssetBundle> bundle) {
  const std::shared_ptr<AssetRequest> request = bundle->LoadAllAssetsAsync(KindOf<Texture>());
  co_await request;
  if (!self) co_return;
  const std::vector<Object*> textures = request->GetAllAssets();
  const Handle<Texture> first = textures.empty() ? nullptr : textures.front()->As<Texture>();
  if (textures.size() != 1) {
    Logger::Error("objs.Length != 1");
    if (textures.empty()) co_return;
    co_await NextFrame();
  }
  if (!first) {
    Logger::Error("texture == null");
    co_await NextFrame();
  }
  if (self && self->target) self->target->SetTexture(first.Get());
}

}  // namespace lantern
