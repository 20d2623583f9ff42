/*
 * Shows textures from bundles in raw images, with one load serving all the raw images of a view
 * that wait for the same path. LoadTexutreToRawImage queues a record, LoadTextureCallback finds
 * the queue when the loader answers, and LoadTextrueToRawImageAsync takes out the texture and
 * fills the raw images. Queues and shown assets live in the view's RawImageState. The later steps
 * hold the view weakly, so the load ends quietly when the view is gone.
 */
#include "ui/raw_image_loads.h"

#include "assets/asset_loader.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/ui/graphics/raw_image.h"
#include "ui/sprite_atlases.h"

namespace lantern {
namespace {

struct RawImageState {
  StringMap<RawImageWaitList> waitingByPath;
  // A new texture in the same raw image replaces the entry, which lets go of the asset shown
  // before.
  std::unordered_map<int, std::shared_ptr<KAsset>> shownAssets;  // by the raw image's instance id
};

void StartLoad(ViewScript& view, const std::string& loadPath) {
  // The loader answers with the normalised path, which need not be the one that the raw images wait under.
  const auto arrive = [weakView = view.weak_from_this(), loadPath](const std::string&,
                                                                   const std::shared_ptr<KAsset>& asset) {
    if (const auto owner = weakView.lock()) LoadTextureCallback(*owner, loadPath, asset);
  };
  Require(Services::loader).LoadAsset(KAssetType::Bundle, loadPath, arrive);
}

void Fill(ViewScript& view, const WaitLoadRawImageData& record, Texture* texture,
          const std::shared_ptr<KAsset>& asset) {
  RawImage* rawImage = record.rawImage.Get();
  // The raw image may have been destroyed during the load.
  if (!rawImage) return;
  view.GetState<RawImageState>().shownAssets[rawImage->GetInstanceId()] = asset;
  rawImage->SetTexture(texture);
  // A single zero is enough to ignore both: 200 by 0 gives the native size.
  if (record.width != 0 && record.height != 0) {
    Require(rawImage->GetRectTransform()).SetSizeDelta(Vector2(record.width, record.height));
  } else {
    rawImage->SetNativeSize();
  }
  rawImage->GetHolon()->SetActive(true);
}

// Takes the first texture of the bundle, and leaves `texture` null when there is none. A count
// other than one is logged, but the first is still used.
Tasklet TakeTexture(AssetBundle& bundle, Handle<Texture>& texture) {
  const auto request = bundle.LoadAllAssetsAsync(KindOf<Texture>());
  co_await request;
  const std::vector<Object*> textures = request->GetAllAssets();
  if (!textures.empty()) texture = textures.front()->As<Texture>();
  if (textures.size() != 1) {
    Logger::Error("objs.Length != 1");
    co_await NextFrame();
  }
  if (!texture) {
    Logger::Error("texture == null");
    co_await NextFrame();
  }
}

}  // namespace

void LoadTexutreToRawImage(ViewScript& view, RawImage& rawImage, std::string_view texturePath, int width,
                           int height) {
  if (!rawImage.GetTexture()) rawImage.SetTexture(SpriteAtlases::EmptyTexture.Get());
  auto& waitingByPath = view.GetState<RawImageState>().waitingByPath;
  // Takes the raw image out of each queue, so that an earlier, slower load can't overwrite the new
  // texture.
  for (const auto& [path, waiting] : waitingByPath) {
    std::erase_if(*waiting,
                  [&](const WaitLoadRawImageData& record) { return record.rawImage.Get() == &rawImage; });
  }
  const std::string loadPath = KFileHelper::TEXTURE_AB_DIR + std::string(texturePath);
  if (!waitingByPath.contains(loadPath)) {
    StartLoad(view, loadPath);
    waitingByPath[loadPath] = std::make_shared<std::vector<WaitLoadRawImageData>>();
  }
  waitingByPath[loadPath]->push_back({&rawImage, width, height});
}

void LoadTextureCallback(ViewScript& view, const std::string& loadPath, std::shared_ptr<KAsset> asset) {
  const auto& waitingByPath = view.GetState<RawImageState>().waitingByPath;
  const auto found = waitingByPath.find(loadPath);
  if (found == waitingByPath.end()) return;
  Services::CreateTasklet(
      LoadTextrueToRawImageAsync(view.weak_from_this(), loadPath, std::move(asset), found->second));
}

Tasklet LoadTextrueToRawImageAsync(std::weak_ptr<ViewScript> view, std::string loadPath,
                                   std::shared_ptr<KAsset> asset, RawImageWaitList waiting) {
  Handle<Texture> texture;
  if (AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr) co_await TakeTexture(*bundle, texture);

  const auto owner = view.lock();
  if (!owner) co_return;
  // Erased even when the load has failed, so that the next request for this path starts a new one.
  owner->GetState<RawImageState>().waitingByPath.erase(loadPath);
  if (!asset || !asset->GetAssetBundle() || !waiting) co_return;
  // The list is read only now, after the waits, so raw images added or withdrawn in the meantime
  // are respected.
  const auto records = *waiting;
  for (const WaitLoadRawImageData& record : records) Fill(*owner, record, texture.Get(), asset);
}

}  // namespace lantern
