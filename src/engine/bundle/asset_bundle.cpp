/*
 * Opens bundles and hands out the assets in them. Opening reads the contents and turns each entry
 * into a slot; an asset is requested from its slot through Make when a lookup reaches it. Open
 * bundles stand in a shared list from construction until Dismantle, which is how Find reaches them
 * by name. Problems go to the bundle's report if it has one, and to the log otherwise.
 */
#include "engine/bundle/asset_bundle.h"

#include <algorithm>

#include "engine/base/engine_log.h"
#include "engine/base/text_util.h"
#include "engine/bundle/bundle_slot.h"
#include "engine/bundle/sprite_sheet.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kAssetBundleKind =
    Describe<AssetBundle, Asset>("AssetBundle")
        .ReadOnly("mainAsset", &AssetBundle::GetMainAsset)
        .Method("GetAllAssetNames", &AssetBundle::GetAllAssetNames)
        .Method("LoadAsset",
                [](AssetBundle& bundle, std::string_view name) { return bundle.LoadAsset(name); })
        .Method("LoadAllAssets", [](AssetBundle& bundle) { return bundle.LoadAllAssets(); })
        .Method("Unload", &AssetBundle::Unload);

// Oldest first. Never freed, since static holders may drop their bundles while the program exits.
std::vector<AssetBundle*>& LoadedBundles() {
  static auto* bundles = new std::vector<AssetBundle*>();
  return *bundles;
}

// An entry that is no asset at all counts as anything, so that asking for it reports why it is missing.
bool MayBe(const BundleSlot& slot, const Kind& kind) { return !slot.GetKind() || slot.GetKind()->IsA(kind); }

// Compares the kind itself, so that the casts to SpriteSheet below hold.
bool IsSpriteSheet(const BundleSlot& slot) { return slot.GetKind() == &KindOf<SpriteSheet>(); }

}  // namespace

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t crc) {
  return Open(path, [&] { return BundleContents::ReadFile(path, crc); });
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(std::string_view path, std::string bytes, uint32_t crc) {
  return Open(path, [&] { return BundleContents::Read(path, std::move(bytes), crc); });
}

std::shared_ptr<BundleRequest> AssetBundle::LoadFromFileAsync(std::string path, uint32_t crc) {
  // Captures copies, so that the reader does not depend on this call's arguments.
  return std::make_shared<BundleRequest>(path, [=] { return BundleContents::ReadFile(path, crc); });
}

std::shared_ptr<BundleRequest> AssetBundle::LoadFromMemoryAsync(std::string path, std::string bytes,
                                                                uint32_t crc) {
  // Mutable, because the bytes are moved out of the closure to spare a copy. It can therefore
  // deliver them only once.
  return std::make_shared<BundleRequest>(path, [path, bytes = std::move(bytes), crc]() mutable {
    return BundleContents::Read(path, std::move(bytes), crc);
  });
}

// `read` is called inside the try, so a failure to read and a failure to build the bundle both end
// as a log entry and a null result.
Ref<AssetBundle> AssetBundle::Open(std::string_view path, const std::function<BundleContents()>& read) {
  try {
    return MakeAsset<AssetBundle>(read());
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("cannot open the bundle {}: {}", path, error.what()));
    return nullptr;
  }
}

AssetBundle* AssetBundle::Find(std::string_view name) {
  const std::vector<AssetBundle*>& bundles = LoadedBundles();
  // Searches from the back: of several bundles with the same name, the one opened last is found.
  const auto found = std::ranges::find(bundles.rbegin(), bundles.rend(), name, &AssetBundle::GetName);
  return found == bundles.rend() ? nullptr : *found;
}

AssetBundle::AssetBundle(BundleContents contents) {
  SetName(std::move(contents.name));
  _slots.reserve(contents.entries.size());
  for (BundleEntry& entry : contents.entries) _slots.emplace_back(std::move(entry));
  // Comes last, so that an exception from the steps above leaves no pointer to a half-built bundle
  // in the list.
  LoadedBundles().push_back(this);
}

AssetBundle::~AssetBundle() = default;

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (const BundleSlot& slot : _slots) names.push_back(slot.GetName());
  return names;
}

// The first entry counts as the main asset.
Object* AssetBundle::GetMainAsset() { return _slots.empty() ? nullptr : _slots.front().Make(*this); }

// Tries an exact name, then the sprites inside sheets, then the name in any case. So for "hero", a
// sprite that FindSprite yields is returned before an asset called "Hero".
Object* AssetBundle::LoadAsset(std::string_view name, const Kind& kind) {
  if (Object* asset = FindAsset(name, kind, true)) return asset;
  // Holds if a Sprite would satisfy the request, that is, for Sprite itself and for the kinds it
  // derives from.
  if (Object* sprite = KindOf<Sprite>().IsA(kind) ? FindSprite(name) : nullptr) return sprite;
  return FindAsset(name, kind, false);
}

Object* AssetBundle::FindAsset(std::string_view name, const Kind& kind, bool exactCase) {
  for (BundleSlot& slot : _slots) {
    const bool named = exactCase ? slot.GetName() == name : EqualsIgnoringCase(slot.GetName(), name);
    // The kind is checked before Make, so entries that cannot match are not made. If Make gives
    // null the search goes on, and a later entry of the same name can still answer.
    if (Object* asset = named && MayBe(slot, kind) ? slot.Make(*this) : nullptr) return asset;
  }
  return nullptr;
}

// Sheets are made one after another until one has the sprite, so a name that is in none of them
// makes every sheet in the bundle.
Object* AssetBundle::FindSprite(std::string_view name) {
  for (BundleSlot& slot : _slots) {
    const auto* sheet = static_cast<SpriteSheet*>(IsSpriteSheet(slot) ? slot.Make(*this) : nullptr);
    if (Sprite* sprite = sheet ? sheet->FindSprite(name) : nullptr) return sprite;
  }
  return nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets(const Kind& kind) {
  std::vector<Object*> assets;
  for (BundleSlot& slot : _slots) {
    // A sheet is made for its sprites even if the sheet itself is not of the wanted kind. Asking
    // for Sprite gives the sprites alone; asking for a base that both share gives the sheet,
    // followed by its sprites.
    const bool wantsItsSprites = IsSpriteSheet(slot) && KindOf<Sprite>().IsA(kind);
    Object* asset = MayBe(slot, kind) || wantsItsSprites ? slot.Make(*this) : nullptr;
    if (!asset) continue;
    // Checks the kind of the made object, since the slot may have passed for its sprites or for
    // having no kind.
    if (asset->GetKind().IsA(kind)) assets.push_back(asset);
    if (!wantsItsSprites) continue;
    for (const Ref<Sprite>& sprite : static_cast<SpriteSheet*>(asset)->GetSprites()) {
      if (sprite) assets.push_back(sprite.Get());
    }
  }
  return assets;
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAssetAsync(std::string name, const Kind& kind) {
  return std::make_shared<AssetRequest>(*this, std::move(name), kind);
}

std::shared_ptr<AssetRequest> AssetBundle::LoadAllAssetsAsync(const Kind& kind) {
  // No name stands for all assets of the kind.
  return std::make_shared<AssetRequest>(*this, std::nullopt, kind);
}

void AssetBundle::Unload(bool withLoadedAssets) {
  if (withLoadedAssets) {
    // The slots are taken out of the bundle first, so that code run by a destruction finds it
    // empty and cannot disturb this loop.
    for (const BundleSlot& slot : std::exchange(_slots, {})) {
      Object* asset = slot.GetAsset();
      if (const auto* sheet = asset ? asset->As<SpriteSheet>() : nullptr) {
        // Sprites go before their sheet, as they are reached through it.
        for (const Ref<Sprite>& sprite : sheet->GetSprites()) DestroyNow(sprite.Get());
      }
      DestroyNow(asset);
    }
  }
  // Without the flag this is the only destruction asked for here, and the slots are dropped in
  // Dismantle. The object's memory lasts until the next Collect, so returning from a method of it
  // is fine.
  DestroyNow(this);
}

void AssetBundle::ReportReference(const std::string& bundleName) {
  if (_report) _report->referencedBundles.insert(bundleName);
}

void AssetBundle::ReportMissingAsset(const std::string& message) {
  // A report takes the message in place of the log, so it is not given twice.
  if (_report) return _report->faults.push_back(message);
  EngineLog::Warning(message);
}

void AssetBundle::ReportFailure(const std::string& message) {
  if (_report) return _report->faults.push_back(message);
  EngineLog::ContentFault(message);
}

void AssetBundle::Dismantle() {
  // The list holds plain pointers, so the bundle must leave it before its memory is freed.
  std::erase(LoadedBundles(), this);
  // Cleared now and not left to the destructor, which runs only at the next Collect and would keep
  // the slots until then.
  _slots.clear();
  Asset::Dismantle();
}

}  // namespace lantern
