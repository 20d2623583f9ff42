// The loader's record of one path: the state of its load, what was loaded, and who waits for it.
#pragma once

#include <vector>

#include "assets/asset.h"
#include "assets/version_table.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/tasklet/tasklet.h"

namespace lantern {

class WebRequest;

// A destroyed record is never reused: the next request for its path makes a new one.
class KAssetInfo : public std::enable_shared_from_this<KAssetInfo> {
 public:
  // Seconds of game time for which a record outlives its handle.
  static constexpr int ASSETS_TIMEOUT = 30;

  KAssetInfo(KAssetType type, std::string path, bool preload);

  // The shared handle, made anew when nobody holds it.
  std::shared_ptr<KAsset> GetAsset();
  // Whether the record is still of use. Asking restarts the grace period of one that is.
  bool IsAlive();

  void AddCallback(KLoadingCallback callback);
  // Removes the latest entry of that callback.
  void RemoveCallback(const KLoadingCallback& callback);
  // An error in the callback is logged.
  void InvokeCallback(const KLoadingCallback& callback);
  // Empties the chain and calls it; with `smoothLoading`, one callback a frame.
  Tasklet InvokeCallbacks(bool smoothLoading) { return InvokeCallbacks(shared_from_this(), smoothLoading); }

  // Ends the load without a result.
  void Fail() { error = completed = true; }
  // A preload fetched the file of these kinds into the cache and left it unread.
  bool IsUnread() const {
    return completed && !error && (type == KAssetType::Bytes || type == KAssetType::Text) && !bytes && !text;
  }

  // Calls the destroy hooks, then releases everything. An error of theirs is passed on afterwards.
  void Destory();

  KAssetType type;
  const std::string path;
  KVersionInfo ver;
  std::vector<KLoadingCallback> callbacks;
  std::vector<KAssetDestoryCallback> destoryCallback;

  Ref<AssetBundle> bundle;
  std::optional<std::string> bytes;
  std::optional<std::string> text;
  Value obj;      // built from the asset; a KAssetObject is disposed with the record
  Value depends;  // the handles of the bundle's dependencies

  bool preload;  // the file is only to be fetched, so callbacks get no handle
  bool error = false;
  bool tooLarge = false;  // the server's file passed the limit of its kind, so no retry can load it
  bool completed = false;
  bool destroyed = false;

  bool started = false;  // a load has begun since the last time that the record was queued
  float startLoadingTime = 0;
  std::shared_ptr<WebRequest> www;
  TaskletHandle loadingTasklet;

 private:
  static Tasklet InvokeCallbacks(std::shared_ptr<KAssetInfo> info, bool smoothLoading);
  // Returns the seconds that the callback took.
  double Answer(const KLoadingCallback& callback, bool failed);
  void Release();

  std::weak_ptr<KAsset> _assetRef;
  float _lastAliveTime;
};

}  // namespace lantern
