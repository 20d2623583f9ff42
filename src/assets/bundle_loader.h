// Loads bundles after the bundles that they depend on, and keeps those loaded for as long as they are.
#pragma once

#include "assets/asset_loader.h"
#include "engine/bundle/manifest.h"

namespace lantern {

class KAssetBundleLoader : public std::enable_shared_from_this<KAssetBundleLoader> {
 public:
  // Requests the manifest from the application's asset loader. `callback` learns on a later step whether it
  // came; without it, no bundle has dependencies.
  static std::shared_ptr<KAssetBundleLoader> Create(const std::string& manifsetPath,
                                                    KGeneralCallback callback);

  // Answers on a later step, with the path as it was given. A dependency that fails does not stop the bundle.
  void Load(const std::string& path, KLoadingCallback callback,
            int priority = KAssetLoader::kDefaultPriority);

  // Called after every load, and twice for a dependency.
  KLoadingCallback loadingCallback;
  // Added to the record's destroy hooks by every load.
  KAssetDestoryCallback destoryCallback;

 private:
  struct Request;
  struct Descent;

  void TakeManifest(const std::string& path, const KAsset* asset);
  void LoadWithDependencies(const std::shared_ptr<Request>& request, Descent& descent);
  std::vector<std::string> FindDependencies(std::string_view bundleName, Descent& descent) const;
  void OnDependencyLoaded(const std::shared_ptr<Request>& request, const std::string& path,
                          const std::shared_ptr<KAsset>& asset);
  void RequestBundle(const std::shared_ptr<Request>& request);
  void CallLoadingHook(const std::string& path, const std::shared_ptr<KAsset>& asset) const;

  Ref<Manifest> _manifest;
};

}  // namespace lantern
