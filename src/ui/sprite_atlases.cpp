/*
 * Puts sprites from atlas bundles into images, and holds on to an atlas asset while images refer
 * to it. SetImageSprite shows a sprite at once when its atlas is registered and already
 * referenced; otherwise it queues the image and has the bundle loaded. OnAtlasLoadComplete
 * registers the sprites, stores the asset in the reference and serves the queue.
 * CheckImageReference has to be called repeatedly, since it drops the references whose images are
 * gone.
 */
#include "ui/sprite_atlases.h"

#include "assets/bundle_loader.h"
#include "assets/file_helper.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/base/clock.h"
#include "engine/base/files.h"
#include "engine/base/frame.h"
#include "engine/base/text_util.h"
#include "engine/reflect/script_value.h"
#include "engine/ui/graphics/image.h"

namespace lantern {
namespace {

constexpr std::string_view kAtlasSuffix = "atlas.kui";
constexpr float kCheckInterval = 1;

const ShutdownHook kReleaseEmptySprite([] {
  SpriteAtlases::EmptySprite = nullptr;
  SpriteAtlases::EmptyTexture = nullptr;
});

void ShowSprite(Image& image, Sprite& sprite, bool setNativeSize) {
  image.SetSprite(&sprite);
  if (setNativeSize) image.SetNativeSize();
}

}  // namespace

// The sprite is cut from the texture, so the texture has to be made first.
void SpriteAtlases::MakeEmptySprite() {
  EmptyTexture = Texture::Create(Bitmap(2, 2));
  EmptySprite = Sprite::Create(*EmptyTexture, {0, 0, 1, 1}, {0, 0});
}

// An unregistered atlas gives null, which SetImageSprite takes as the sign to load it. A wrong
// suffix or an unknown sprite name is logged and gives EmptySprite instead.
Sprite* SpriteAtlases::TryGetSprite(std::string_view atlasName, std::string_view spriteName) const {
  const std::string name = ToLower(atlasName);
  if (!name.ends_with(kAtlasSuffix)) {
    Logger::Error("atlasName not ends with 'atlas.kui'");
    return EmptySprite.Get();
  }
  const auto table = FindTable(name);
  if (!table) return nullptr;
  if (const auto found = table->find(spriteName); found != table->end()) return found->second.Get();
  Logger::Error("Atlas:[", name, "] not contains sprite:[", spriteName, "]");
  return EmptySprite.Get();
}

void SpriteAtlases::SetImageSprite(Image* image, std::string_view atlasName, std::string_view spriteName,
                                   bool setNativeSize) {
  if (!image) return;
  if (!image->GetSprite()) image->SetSprite(EmptySprite.Get());
  // Drops the image's earlier requests and references first. Otherwise a slower load of another
  // atlas could replace this sprite later, and the image would go on counting for its old atlas.
  Withdraw(*image);

  const std::string name = ToLower(atlasName);
  const auto [reference, isNew] = _references.try_emplace(name);
  reference->second.images.emplace(image->GetInstanceId(), image);

  // A new reference needs a handle of its own, which only a load gives.
  Sprite* sprite = TryGetSprite(name, spriteName);
  if (isNew || !sprite) {
    LoadSpriteToImage(image, name, std::string(spriteName), setNativeSize);
  } else {
    ShowSprite(*image, *sprite, setNativeSize);
  }
}

// Matches by name: atlasName is compared with the name of the sprite's texture, and case counts.
bool SpriteAtlases::Shows(const Image& image, std::string_view atlasName, std::string_view spriteName) {
  const Sprite* shown = image.GetSprite();
  return shown && shown->GetName() == spriteName && shown->GetTexture() &&
         shown->GetTexture()->GetName() == atlasName;
}

bool SpriteAtlases::IsWaiting(const Image& image) const {
  for (const auto& [name, entries] : _waiting) {
    for (const WaitSpriteImage& entry : entries) {
      if (entry.image.GetId() == image.GetId()) return true;
    }
  }
  return false;
}

void SpriteAtlases::LoadSpriteToImage(Image* image, const std::string& atlasName, std::string spriteName,
                                      bool setNativeSize) {
  const std::string fileName(FileNameOf(atlasName));
  // While a queue exists for the file, later requests join it and share its load, even if Withdraw
  // has emptied it.
  if (!_waiting.contains(fileName)) Load(atlasName);
  _waiting[fileName].push_back({image, std::move(spriteName), setNativeSize});
}

// Calls back at once when the atlas is registered. Otherwise the callback goes along with the
// load, and gets null if that fails.
void SpriteAtlases::SetSpriteByAtlasName(const std::string& atlasName, SpriteActionCallback callback) {
  if (const auto table = FindTable(atlasName)) {
    if (callback) callback(table);
    return;
  }
  spriteCallback = callback;
  Load(atlasName, std::move(callback));
}

void SpriteAtlases::OnAtlasLoadComplete(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  const std::string name(FileNameOf(path));
  // Has to come before the queue is served, because TryGetSprite reads the table made here.
  Register(ToLower(name), asset.get());

  const auto waiting = _waiting.extract(name);
  if (!waiting) return;
  // Reached only when a queue existed, so a load made just for SetSpriteByAtlasName stores no
  // asset.
  if (const auto found = _references.find(name); found != _references.end()) found->second.asset = asset;
  for (const WaitSpriteImage& entry : waiting.mapped()) {
    // A destroyed image is skipped. An unknown sprite name shows EmptySprite, while a missing
    // table leaves the image as it was.
    Sprite* sprite = entry.image ? TryGetSprite(name, entry.spriteName) : nullptr;
    if (sprite) ShowSprite(*entry.image, *sprite, entry.setNativeSize);
  }
}

void SpriteAtlases::OnDestoryAssetBundle(std::string_view path) {
  _allAtlas.erase(std::string(FileNameOf(path)));
}

void SpriteAtlases::CheckImageReference() {
  if (Clock::Time() - _lastCheckImageReferenceTime < kCheckInterval) return;
  _lastCheckImageReferenceTime = Clock::Time();
  for (auto entry = _references.begin(); entry != _references.end();) {
    auto& [name, reference] = *entry;
    // A handle tests false once its image is destroyed. When no image is left, erasing the
    // reference also lets go of its asset.
    std::erase_if(reference.images, [](const auto& image) { return !image.second; });
    if (reference.images.empty()) {
      Logger::Info("RemoveImageAssetsReference:", name);
      entry = _references.erase(entry);
    } else {
      ++entry;
    }
  }
}

std::shared_ptr<SpriteTable> SpriteAtlases::FindTable(std::string_view atlasName) const {
  const auto found = _allAtlas.find(atlasName);
  return found == _allAtlas.end() ? nullptr : found->second;
}

void SpriteAtlases::Load(const std::string& atlasName, SpriteActionCallback callback) {
  const auto arrive = [atlases = weak_from_this(), callback](const std::string& path,
                                                             const std::shared_ptr<KAsset>& asset) {
    // The atlases may be gone when the loader answers; the callback is then not called either.
    const auto self = atlases.lock();
    if (!self) return;
    self->OnAtlasLoadComplete(path, asset);
    if (callback && !IsExpired(callback))
      callback(asset ? self->FindTable(ToLower(FileNameOf(path))) : nullptr);
  };
  Require(Services::uiLoader).Load(KFileHelper::UI_DIR + atlasName, arrive, KAssetLoader::MAX_PRIORITY);
}

void SpriteAtlases::Register(std::string name, const KAsset* asset) {
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  if (!bundle || !name.ends_with(kAtlasSuffix) || _allAtlas.contains(name)) return;
  auto table = std::make_shared<SpriteTable>();
  // If two sprites share a name, the first one stays, as emplace doesn't overwrite.
  for (Sprite* sprite : bundle->LoadAll<Sprite>()) table->emplace(sprite->GetName(), sprite);
  _allAtlas.emplace(std::move(name), std::move(table));
}

void SpriteAtlases::Withdraw(const Image& image) {
  const auto isOfImage = [id = image.GetId()](const WaitSpriteImage& entry) {
    return entry.image.GetId() == id;
  };
  // Only the entries go, not the queues, so a load under way isn't started twice. An emptied
  // reference likewise stays until CheckImageReference, so an image that soon returns to the atlas
  // still finds it.
  for (auto& [name, entries] : _waiting) std::erase_if(entries, isOfImage);
  for (auto& [name, reference] : _references) reference.images.erase(image.GetInstanceId());
}

}  // namespace lantern
