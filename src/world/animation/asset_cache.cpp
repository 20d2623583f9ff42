/*
 * Loads bundles through the shared loader and holds their handles in two maps, one for single
 * assets and one for role actions, so that each can be let go separately. CacheRole fills a queue
 * of paths, and LoadNextAction takes one path at a time, going on when its answer arrives. Answers
 * reach the cache through a weak pointer, so it must be owned by a shared_ptr or they are dropped.
 */
#include "world/animation/asset_cache.h"

#include <algorithm>

#include "assets/asset_loader.h"
#include "core/logger.h"
#include "core/services.h"
#include "engine/reflect/describe.h"
#include "world/tables/resource_rows.h"
#include "world/tables/table_line.h"
#include "world/tables/table_manager.h"

namespace lantern {
namespace {

const Kind& kAssetCacheClass = Describe<KAssetCache>("KAssetCache")
                                   .Exported("Framework")
                                   .Constructor<>()
                                   .Method("CacheAsset", &KAssetCache::CacheAsset)
                                   .Method("CacheRole", &KAssetCache::CacheRole)
                                   .Method("ClearAssets", &KAssetCache::ClearAssets)
                                   .Method("ClearRole", &KAssetCache::ClearRole)
                                   .Method("Clear", &KAssetCache::Clear);

// The asset cache needs the loader, which every start makes before it.
KAssetLoader* Loader(std::string_view operation) {
  KAssetLoader* loader = Services::loader.get();
  if (!loader) Logger::Error("KAssetCache.", operation, " without an asset loader");
  return loader;
}

}  // namespace

// Goes straight to the loader without the queue, so several of these loads can overlap.
void KAssetCache::CacheAsset(const std::string& path) {
  KAssetLoader* loader = Loader("CacheAsset");
  if (!loader) return;
  // The weak pointer keeps a load in flight from holding the cache alive.
  const auto store = [weak = weak_from_this()](const std::string& loaded,
                                               const std::shared_ptr<KAsset>& asset) {
    if (const auto cache = weak.lock()) cache->_assets[loaded] = asset;
  };
  loader->LoadAsset(KAssetType::Bundle, path, store, kPriority, false, false);
}

void KAssetCache::CacheRole(int roleResId) {
  const Row<RoleResCFG> role = FindRow<RoleResCFG>(roleResId);
  if (!role) return Logger::Error("Not roleResCFG in KAssetCache.CacheRole()");
  for (const std::string& element : role->Actions) {
    const std::vector<int> pieces = ReadSubFields(element, 2);
    // An element that yields no number names no action and is skipped.
    if (pieces.empty()) continue;
    for (const int direction : CacheDirs) {
      std::optional<std::string> path = role->GetActionUrl(pieces[0], direction);
      // Only paths still waiting are compared: an action listed twice in a role adds its paths
      // once, but a path already taken from the queue can be added again.
      if (path && std::ranges::find(_paths, *path) == _paths.end()) _paths.push_back(std::move(*path));
    }
  }
  LoadNextAction();
}

void KAssetCache::LoadNextAction() {
  if (_paths.empty()) return;
  KAssetLoader* loader = Loader("CacheRole");
  if (!loader) return;
  // Taken off the queue before the load starts, because the answer may come within LoadAsset
  // itself and must then find the next path at the front.
  const std::string path = std::move(_paths.front());
  _paths.pop_front();
  const auto store = [weak = weak_from_this()](const std::string& loaded,
                                               const std::shared_ptr<KAsset>& asset) {
    const auto cache = weak.lock();
    if (!cache) return;
    cache->_actions[loaded] = asset;
    // Goes on even when the asset is null, so one failed bundle does not hold up the rest.
    cache->LoadNextAction();
  };
  loader->LoadAsset(KAssetType::Bundle, path, store, kPriority, false, false);
}

void KAssetCache::ClearRole() {
  _paths.clear();
  _actions.clear();
}

void KAssetCache::Clear() {
  // Nothing here cancels a load in flight, so its answer can still put an entry into an emptied
  // map.
  _paths.clear();
  _assets.clear();
  _actions.clear();
}

}  // namespace lantern
