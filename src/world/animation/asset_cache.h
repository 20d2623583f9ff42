// Keeps bundles loaded ahead of need, above all every action of a role in every drawn direction, so that a
// unit's first part or action change finds them ready. Holding a bundle's handle is what keeps it loaded.
#pragma once

#include <array>
#include <deque>
#include <memory>
#include <unordered_map>

#include "assets/asset.h"

namespace lantern {

class KAssetCache : public std::enable_shared_from_this<KAssetCache> {
 public:
  static constexpr int kPriority = 0;
  // The left-facing directions draw these mirrored.
  static constexpr std::array<int, 5> CacheDirs = {1, 2, 3, 4, 5};

  // A failed load keeps a null handle under its path.
  void CacheAsset(const std::string& path);
  // Loads the role's action bundles one after another, each started by the answer to the one before.
  void CacheRole(int roleResId);
  void ClearAssets() { _assets.clear(); }
  // A load in flight still stores its answer, but starts no next one.
  void ClearRole();
  void Clear();

 private:
  void LoadNextAction();

  std::unordered_map<std::string, std::shared_ptr<KAsset>> _assets;
  std::unordered_map<std::string, std::shared_ptr<KAsset>> _actions;
  std::deque<std::string> _paths;
};

}  // namespace lantern
