#include "assets/bundle_loader.h"

#include <algorithm>

#include "core/logger.h"
#include "core/services.h"
#include "engine/reflect/codec.h"

namespace lantern {

struct KAssetBundleLoader::Request {
  std::string path;
  KLoadingCallback callback;
  int priority;
  size_t dependencyCount = 0;
  std::vector<std::shared_ptr<KAsset>> dependencies;  // in order of completion; null for one that failed
};

// The state of one Load's recursion.
struct KAssetBundleLoader::Descent {
  std::vector<std::string_view> dependents;
  // Each dependency loads its own in turn, which doubles the work with every level of the manifest. Past this
  // budget they no longer do: the outermost list names them all anyway.
  int expansionsLeft = 256;
};

std::shared_ptr<KAssetBundleLoader> KAssetBundleLoader::Create(const std::string& manifsetPath,
                                                               KGeneralCallback callback) {
  auto self = std::make_shared<KAssetBundleLoader>();
  const auto answer = [self, callback](const std::string& path, const std::shared_ptr<KAsset>& asset) {
    self->TakeManifest(path, asset.get());
    if (callback) callback(static_cast<bool>(self->_manifest));
  };
  Require(Services::loader).LoadAsset(KAssetType::Bundle, manifsetPath, answer, KAssetLoader::MAX_PRIORITY);
  return self;
}

void KAssetBundleLoader::TakeManifest(const std::string& path, const KAsset* asset) {
  if (!asset) return Logger::Error("Load manifest file ", path, " failed!");
  AssetBundle* bundle = asset->GetAssetBundle();
  if (!bundle) return Logger::Error("Load ui manifest file but asset bundle = null ");
  Object* mainAsset = bundle->GetMainAsset();
  if (const Manifest* manifest = mainAsset ? mainAsset->As<Manifest>() : nullptr)
    _manifest = manifest->Copy();
}

void KAssetBundleLoader::Load(const std::string& path, KLoadingCallback callback, int priority) {
  Descent descent;
  LoadWithDependencies(std::make_shared<Request>(Request{path, std::move(callback), priority}), descent);
}

std::vector<std::string> KAssetBundleLoader::FindDependencies(std::string_view bundleName,
                                                              Descent& descent) const {
  if (!_manifest || descent.expansionsLeft == 0) return {};
  std::vector<std::string> names = _manifest->GetAllDependencies(bundleName);
  std::erase_if(names,
                [&](const std::string& name) { return std::ranges::count(descent.dependents, name) > 0; });
  if (!names.empty()) --descent.expansionsLeft;
  return names;
}

void KAssetBundleLoader::LoadWithDependencies(const std::shared_ptr<Request>& request, Descent& descent) {
  const std::string folder = request->path.substr(0, request->path.find_last_of("/\\") + 1);
  const std::string_view bundleName = std::string_view(request->path).substr(folder.size());
  const std::vector<std::string> names = FindDependencies(bundleName, descent);
  request->dependencyCount = names.size();
  if (names.empty()) return RequestBundle(request);

  const KLoadingCallback arrive = [self = shared_from_this(), request](const auto& path, const auto& asset) {
    self->OnDependencyLoaded(request, path, asset);
  };
  descent.dependents.push_back(bundleName);
  for (const std::string& name : names) {
    LoadWithDependencies(std::make_shared<Request>(Request{folder + name, arrive, request->priority}),
                         descent);
  }
  descent.dependents.pop_back();
}

void KAssetBundleLoader::OnDependencyLoaded(const std::shared_ptr<Request>& request, const std::string& path,
                                            const std::shared_ptr<KAsset>& asset) {
  // The bundle must not wait for ever because the hook failed.
  Logger::Guard("bundle loading callback", [&] { CallLoadingHook(path, asset); });
  if (asset && !asset->GetAssetBundle()) {
    Logger::Error("load depends asset bundle ", path, " error by ", request->path);
  }
  request->dependencies.push_back(asset);
  if (request->dependencies.size() == request->dependencyCount) RequestBundle(request);
}

void KAssetBundleLoader::RequestBundle(const std::shared_ptr<Request>& request) {
  const auto finish = [self = shared_from_this(), request](const auto& normalPath, const auto& asset) {
    if (asset && !request->dependencies.empty()) asset->SetDepends(Pack(std::move(request->dependencies)));
    if (request->callback) request->callback(request->path, asset);
    self->CallLoadingHook(normalPath, asset);
  };
  const auto info =
      Require(Services::loader).LoadAsset(KAssetType::Bundle, request->path, finish, request->priority);
  if (destoryCallback) info->destoryCallback.push_back(destoryCallback);
}

void KAssetBundleLoader::CallLoadingHook(const std::string& path,
                                         const std::shared_ptr<KAsset>& asset) const {
  if (const KLoadingCallback hook = loadingCallback) hook(path, asset);
}

}  // namespace lantern
