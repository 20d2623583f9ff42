/*
 * Carries one path's record from its first request to its release: it hands out the handle, keeps
 * the waiting callbacks, answers them and gives up what was loaded. The record refers to its
 * handle weakly, so an expired handle tells IsAlive that nobody holds the asset. Both ways of
 * answering end in Answer, which contains a callback's exceptions. Destory runs the hooks and then
 * Release. The record must be owned by a shared_ptr, because shared_from_this is used throughout.
 */
#include "assets/asset_info.h"

#include <algorithm>
#include <chrono>

#include "core/logger.h"
#include "engine/base/clock.h"
#include "engine/base/number_text.h"
#include "engine/base/scope_exit.h"
#include "engine/reflect/script_value.h"

namespace lantern {
namespace {

constexpr double kSlowCallbackSeconds = 0.1;

}  // namespace

KAssetInfo::KAssetInfo(KAssetType type, std::string path, bool preload)
    : type(type), path(std::move(path)), preload(preload), _lastAliveTime(Clock::Time()) {}

std::shared_ptr<KAsset> KAssetInfo::GetAsset() {
  std::shared_ptr<KAsset> asset = _assetRef.lock();
  // Assigned from right to left, so the local strong pointer owns the new handle before the weak
  // one refers to it.
  if (!asset) _assetRef = asset = std::make_shared<KAsset>(shared_from_this());
  return asset;
}

bool KAssetInfo::IsAlive() {
  if (destroyed) return false;
  if (callbacks.empty()) {
    // Once its load has started, a preload's file arrives with or without the record.
    if (preload && started) return false;
    // Returns without refreshing the time, or the period would never run out: last alive at 100,
    // the record is kept at 129 and given up at 130.
    if (completed && _assetRef.expired()) return Clock::Time() - _lastAliveTime < ASSETS_TIMEOUT;
  }
  _lastAliveTime = Clock::Time();
  return true;
}

void KAssetInfo::AddCallback(KLoadingCallback callback) {
  if (callback) callbacks.push_back(std::move(callback));
}

void KAssetInfo::RemoveCallback(const KLoadingCallback& callback) {
  const auto found = std::find(callbacks.rbegin(), callbacks.rend(), callback);
  // A reverse iterator's base() lies one past its element, so stepping on first yields the match
  // itself.
  if (found != callbacks.rend()) callbacks.erase(std::next(found).base());
}

void KAssetInfo::InvokeCallback(const KLoadingCallback& callback) { Answer(callback, error); }

double KAssetInfo::Answer(const KLoadingCallback& callback, bool failed) {
  if (!callback || IsExpired(callback)) return 0;
  // The callback may drop the last other reference to this record, and the log lines below still
  // need path.
  const auto keep = shared_from_this();
  const auto start = std::chrono::steady_clock::now();
  try {
    callback(path, preload || failed ? nullptr : GetAsset());
  } catch (const std::exception& failure) {
    Logger::Error("AssetInfo ", path, " invoke callback error: ", failure.what());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (seconds > kSlowCallbackSeconds) {
    Logger::Warn("asset ", path, " invoke callback cost time ", FixedText(seconds, 2), "s");
  }
  return seconds;
}

Tasklet KAssetInfo::InvokeCallbacks(std::shared_ptr<KAssetInfo> info, bool smoothLoading) {
  info->_lastAliveTime = Clock::Time();
  // Taking the chain out first lets a callback add entries without disturbing this loop; those
  // wait for a later round.
  const std::vector<KLoadingCallback> chain = std::exchange(info->callbacks, {});
  // A callback that asks again clears the record's flag, but those after it are still owed this load's
  // failure.
  const bool failed = info->error;

  double seconds = 0;
  for (const KLoadingCallback& callback : chain) {
    // A callback, or other code during the pause between frames, may destroy the record; the rest
    // of the chain then goes unanswered.
    if (info->destroyed) break;
    seconds += info->Answer(callback, failed);
    if (smoothLoading) co_await NextFrame();
  }
  if (seconds > kSlowCallbackSeconds) {
    Logger::Warn("Loading asset ", info->path, " complete callback cost too mush time ",
                 FixedText(seconds * 1000, 0), "ms");
  }
}

void KAssetInfo::Destory() {
  const std::shared_ptr<KAssetInfo> self = shared_from_this();
  // Runs even when a hook throws, so the error leaves only after the release.
  const ScopeExit release([this] { Release(); });
  for (const KAssetDestoryCallback& hook : std::exchange(destoryCallback, {})) {
    if (!IsExpired(hook)) hook(path, self);
  }
}

// May run twice, since Load calls Destory again on a record destroyed during its load; members are
// emptied here so that the second pass releases just what came later.
void KAssetInfo::Release() {
  depends = {};
  callbacks.clear();
  destoryCallback.clear();
  destroyed = true;

  const Value built = std::exchange(obj, {});
  if (auto* object = static_cast<KAssetObject*>(built.GetInstance(KindOf<KAssetObject>()))) {
    Logger::Guard("Asset info dispose", [&] { object->Dispose(); });
  }
  if (bundle) bundle->Unload(true);
  bundle = nullptr;
  www = nullptr;
  bytes.reset();
  text.reset();
}

}  // namespace lantern
