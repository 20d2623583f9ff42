// Loads that finish in a later frame. A routine waits for one with `co_await request`.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundle/asset_bundle.h"

namespace lantern {

// Dropping it abandons the load.
class BundleRequest {
 public:
  // Runs `read` on another thread. It throws when there is no bundle. In lockstep, the load always takes one
  // frame.
  BundleRequest(std::string path, std::function<BundleContents()> read);

  bool IsDone();
  // Null until it is done, and when it failed.
  const Ref<AssetBundle>& GetBundle() const { return _bundle; }

 private:
  struct Job;

  std::string _path;
  std::shared_ptr<Job> _job;
  int _startFrame;
  Ref<AssetBundle> _bundle;
};

class AssetRequest {
 public:
  // Without a name, every asset of the kind.
  AssetRequest(AssetBundle& bundle, std::optional<std::string> name, const Kind& kind);

  bool IsDone() const;
  // Null or empty until it is done, and once the bundle is unloaded.
  Object* GetAsset() const;
  std::vector<Object*> GetAllAssets() const;

 private:
  Handle<AssetBundle> _bundle;
  std::optional<std::string> _name;
  const Kind& _kind;
  int _startFrame;
};

}  // namespace lantern
