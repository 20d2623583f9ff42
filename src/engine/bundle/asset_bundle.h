// A named archive of assets, which it makes on first request and can unload together.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/asset.h"

namespace lantern {

class AssetRequest;
class BundleRequest;
class BundleSlot;
struct BundleContents;

// What making a bundle's assets has brought to light.
struct BundleReport {
  std::set<std::string> referencedBundles;
  // Assets that failed, and references into other bundles that found nothing.
  std::vector<std::string> faults;
};

// Its name is its file name in lower case. While it is loaded, other bundles can refer to its assets by that
// name. It stays loaded while a Ref holds it; the assets that it has made stay for as long as it does.
class AssetBundle final : public Asset {
 public:
  // `crc` is the CRC-32 of the whole file, or 0 for no check. A file that is missing, damaged or too large is
  // logged and gives null.
  static Ref<AssetBundle> LoadFromFile(const std::string& path, uint32_t crc = 0);
  static Ref<AssetBundle> LoadFromMemory(std::string_view path, std::string bytes, uint32_t crc = 0);
  // The same, with the reading and decoding on another thread. The answer never comes within the same frame.
  static std::shared_ptr<BundleRequest> LoadFromFileAsync(std::string path, uint32_t crc = 0);
  static std::shared_ptr<BundleRequest> LoadFromMemoryAsync(std::string path, std::string bytes,
                                                            uint32_t crc = 0);

  // From contents read elsewhere. Logs what `read` throws, and then gives null.
  static Ref<AssetBundle> Open(std::string_view path, const std::function<BundleContents()>& read);

  // The latest bundle of that name that is still loaded, or null.
  static AssetBundle* Find(std::string_view name);

  explicit AssetBundle(BundleContents contents);
  ~AssetBundle() override;

  // In the archive's order. A texture and its sprites may share a name.
  std::vector<std::string> GetAllAssetNames() const;

  // All of these give null for what is missing. An asset that cannot be made is logged once and counts as
  // missing. A template is a Holon. Sprites are found by their own names. Case matters only where two names
  // differ by it.
  Object* GetMainAsset();
  Object* LoadAsset(std::string_view name, const Kind& kind = KindOf<Object>());
  template <class T>
  T* Load(std::string_view name) {
    return static_cast<T*>(LoadAsset(name, KindOf<T>()));
  }

  std::vector<Object*> LoadAllAssets(const Kind& kind = KindOf<Object>());
  template <class T>
  std::vector<T*> LoadAll() {
    std::vector<T*> assets;
    for (Object* asset : LoadAllAssets(KindOf<T>())) assets.push_back(static_cast<T*>(asset));
    return assets;
  }

  // Done in the next frame.
  std::shared_ptr<AssetRequest> LoadAssetAsync(std::string name, const Kind& kind = KindOf<Object>());
  std::shared_ptr<AssetRequest> LoadAllAssetsAsync(const Kind& kind = KindOf<Object>());

  // Destroys the bundle. Without `withLoadedAssets`, each of its assets stays while something else holds it.
  void Unload(bool withLoadedAssets);

  // For tools: from now on, faults go into the report instead of the log. LoadAllAssets completes it.
  void StartReport() { _report.emplace(); }
  const BundleReport& GetReport() const { return _report.value(); }

 private:
  friend class BundleRequest;
  friend class BundleSlot;
  friend class JsonReader;

  Object* FindAsset(std::string_view name, const Kind& kind, bool exactCase);
  Object* FindSprite(std::string_view name);
  void ReportReference(const std::string& bundleName);
  void ReportMissingAsset(const std::string& message);
  void ReportFailure(const std::string& message);
  void Dismantle() override;

  std::vector<BundleSlot> _slots;
  std::optional<BundleReport> _report;
};

}  // namespace lantern

#include "engine/bundle/requests.h"
