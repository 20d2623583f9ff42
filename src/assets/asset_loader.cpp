// The records, and the scheduling of their loads and answers.
#include "assets/asset_loader.h"

#include <algorithm>

#include "assets/file_helper.h"
#include "core/logger.h"
#include "engine/http/web_request.h"

namespace lantern {
namespace {

constexpr int kStatisticsFrames = 600;
constexpr float kIdleSweepPause = 5;

}  // namespace

// Finds or makes the path's record, sends it through the queues again if its state does not serve
// this request, then answers or stores the callback. Queues hold paths, not records, so the record
// is looked up again when its turn comes.
KAssetLoader::Record KAssetLoader::LoadAsset(KAssetType type, std::string_view path,
                                             KLoadingCallback callback, int priority, bool preload,
                                             bool immediately) {
  const std::string normalPath = KFileHelper::NormalPath(path);
  Record info = GetAssetInfo(normalPath);
  if (!info || info->destroyed) {
    info = std::make_shared<KAssetInfo>(type, normalPath, preload);
    Enqueue(normalPath, priority);
    AddAsset(info);
    ++_requestAssetTotal;
  }
  // One request for the content turns a preload into a full load, and a later preload cannot turn
  // it back.
  info->preload &= preload;
  if (info->type != type || (info->completed && info->error)) {
    Reload(info, type, priority);
  } else if (!preload && info->IsUnread()) {
    // The preload left the file unread, so the record must pass through the queue again to get its
    // content.
    Restart(info, priority);
  }

  if (info->completed && immediately) {
    info->InvokeCallback(callback);
  } else {
    info->AddCallback(std::move(callback));
    // Does nothing while the load is unfinished; FinishLoad calls it again at the end.
    MarkDue(info);
  }
  return info;
}

void KAssetLoader::Reload(const Record& info, KAssetType type, int priority) {
  Logger::Warn("reload file ", info->path, " by type ", ToString(type), " error ", info->error);
  info->type = type;
  Restart(info, priority);
}

void KAssetLoader::Restart(const Record& info, int priority) {
  // Cleared before the Stop below, whose clean-up calls MarkDue: that finds the record incomplete
  // and leaves its callbacks waiting for the new load. With started cleared, TakeWaiting accepts
  // the path again.
  info->completed = info->error = info->tooLarge = info->started = false;
  // A load that is still running would answer the new request with the old type.
  info->loadingTasklet.Stop();
  Enqueue(info->path, priority);
}

void KAssetLoader::Enqueue(const std::string& path, int priority) {
  if (HasAssetInLocal(path)) {
    _loadingLocal.push_back(path);
  } else {
    AddLoadingTask(priority, path);
  }
}

void KAssetLoader::AddLoadingTask(int priority, std::string path) {
  // Levels run from 0 to 8, so priority 12 lands in 8 and -1 in 0.
  _requests[std::clamp(priority, 0, MAX_PRIORITY - 1)].push_back(std::move(path));
}

KAssetLoader::Record KAssetLoader::GetAssetInfo(std::string_view path) const {
  const auto found = _assetDict.find(path);
  return found == _assetDict.end() ? nullptr : found->second;
}

void KAssetLoader::AddAsset(Record info) {
  _assetDict[info->path] = info;
  _assetList.push_back(std::move(info));
}

// Takes the record by value: UpdateAssets passes an element of _assetList, which the erase below
// would change under a reference.
void KAssetLoader::RemoveAsset(Record info) {
  if (!info) return;
  // The path may already belong to a newer record that replaced this destroyed one, and that entry
  // must stay.
  if (GetAssetInfo(info->path) == info) _assetDict.erase(info->path);
  std::erase(_assetList, info);
  info->Destory();
}

void KAssetLoader::Clear() {
  _updateAssetTasklet.Stop();
  _loadingAudioTasklet.Stop();
  _retryVersionsTasklet.Stop();
  _assetDict.clear();
  // The list is emptied before the hooks run, so a hook that requests an asset adds to a fresh
  // list, not to the one being walked.
  for (const Record& info : std::exchange(_assetList, {})) {
    Logger::Guard("asset loader clear", [&] { info->Destory(); });
  }
}

void KAssetLoader::Update() {
  // Holds the loader through the step even if a callback drops the last other reference. The two
  // routines take it as a weak pointer.
  const Self keep = shared_from_this();
  StartLocalLoads();
  StartQueuedLoads();
  Dispatch();
  if (!_loadingAudioTasklet.IsRunning()) _loadingAudioTasklet = StartTasklet(LoadAudios(keep));
  if (!_updateAssetTasklet.IsRunning()) _updateAssetTasklet = StartTasklet(UpdateAssets(keep));
  LogStatistics();
  AbandonStalledLoads();
}

// Takes the first path. Gives its record, unless that is gone, was queued twice or belongs to the audio
// routine.
KAssetLoader::Record KAssetLoader::TakeWaiting(std::deque<std::string>& paths) {
  // The caller must have checked that the queue is not empty.
  Record info = GetAssetInfo(paths.front());
  paths.pop_front();
  if (!info || info->started) return nullptr;
  if (info->type != KAssetType::Audio) return info;
  _audioLoadingList.push_back(std::move(info));
  return nullptr;
}

void KAssetLoader::StartLocalLoads() {
  // Counts paths taken, not loads started, so a path that yields no record also uses up part of
  // the frame's limit.
  for (int taken = 0; taken < LOAD_LOCAL_MAX_COUNT_PER_FRAME && !_loadingLocal.empty(); ++taken) {
    if (const Record info = TakeWaiting(_loadingLocal)) StartLoad(info);
  }
}

// One path a level, so a low priority may start beside a high one.
void KAssetLoader::StartQueuedLoads() {
  // With one load in flight and paths waiting at 8, 5 and 2, levels 8 and 5 fill the three places
  // and 2 waits for a later step.
  for (int level = MAX_PRIORITY - 1; level >= 0 && _loadingList.size() < MAX_LOADING_COUNT; --level) {
    if (const Record info = _requests[level].empty() ? nullptr : TakeWaiting(_requests[level])) {
      // Listed before the start, so that FinishLoad can take it off however soon the load ends.
      _loadingList.push_back(info);
      StartLoad(info);
    }
  }
}

void KAssetLoader::StartLoad(const Record& info) {
  info->started = true;
  info->startLoadingTime = Clock::Time();
  info->loadingTasklet = StartTasklet(Load(shared_from_this(), info));
}

// Loads audio one record at a time, with `current` as the running one. These loads never enter
// _loadingList, so neither MAX_LOADING_COUNT nor LOADING_TIMEOUT applies to them.
Tasklet KAssetLoader::LoadAudios(std::weak_ptr<KAssetLoader> weakLoader) {
  TaskletHandle current;
  while (Self loader = weakLoader.lock()) {
    while (!current.IsRunning() && !loader->_audioLoadingList.empty()) {
      const Record info = std::move(loader->_audioLoadingList.front());
      loader->_audioLoadingList.pop_front();
      if (info->started || info->destroyed) continue;
      loader->StartLoad(info);
      current = info->loadingTasklet;
    }
    // Dropped before the pause, or this routine would keep the loader alive by itself.
    loader = nullptr;
    co_await NextFrame();
  }
}

void KAssetLoader::MarkDue(const Record& info) {
  if (!info->completed || info->destroyed) return;
  // Listed once however many callbacks wait, as one InvokeCallbacks takes the whole chain.
  if (std::ranges::find(_loadedList, info) == _loadedList.end()) _loadedList.push_back(info);
}

// What the callbacks make due waits for the next step, or one that asks again would never let this one end.
void KAssetLoader::Dispatch() {
  for (size_t left = smoothLoading ? 1 : _loadedList.size(); left > 0 && !_loadedList.empty(); --left) {
    const Record info = std::move(_loadedList.front());
    _loadedList.pop_front();
    // A record restarted after it became due is skipped; its callbacks stay in the chain until the
    // new load ends.
    if (info->completed) StartTasklet(info->InvokeCallbacks(smoothLoading));
  }
}

// The liveness sweep: one record a frame, from the newest to the oldest.
Tasklet KAssetLoader::UpdateAssets(std::weak_ptr<KAssetLoader> weakLoader) {
  size_t unvisited = 0;
  while (Self loader = weakLoader.lock()) {
    const size_t count = loader->_assetList.size();
    // Starts again from the end after a full pass or when the list has shrunk below the index:
    // three records are visited as 2, 1, 0, then 2. Counting down, a removal shifts only records
    // above the index, so none still to be visited is missed.
    if (unvisited == 0 || unvisited > count) unvisited = count;
    if (count > 0 && !loader->_assetList[--unvisited]->IsAlive()) {
      ++loader->_deadAssetTotal;
      loader->RemoveAsset(loader->_assetList[unvisited]);
    }
    loader = nullptr;
    const Wait pause = count > 0 ? NextFrame() : Seconds(kIdleSweepPause);
    co_await pause;
  }
}

void KAssetLoader::LogStatistics() {
  // Compares 600-frame periods, not exact multiples: going from frame 599 to 601 still logs, as
  // the quotient changes from 0 to 1.
  if (Clock::Frame() / kStatisticsFrames == _statisticsFrame / kStatisticsFrames) return;
  _statisticsFrame = Clock::Frame();
  QZE::Log(LogLevelType::Info, fmt::format("asset loader cached state: request {}, dead {}, alive {}",
                                           std::exchange(_requestAssetTotal, 0),
                                           std::exchange(_deadAssetTotal, 0), _assetList.size()));
}

void KAssetLoader::AbandonStalledLoads() {
  // Walks backwards because Stop leads to FinishLoad, which erases the record from this list.
  for (size_t i = _loadingList.size(); i-- > 0;) {
    if (Clock::Time() - _loadingList[i]->startLoadingTime < LOADING_TIMEOUT) continue;
    // A copy, since the list's own entry disappears during Stop.
    const Record info = _loadingList[i];
    Logger::Error("Load file ", info->path, " tasklet timeout");
    // Must precede Stop, because MarkDue ignores a record that is not completed.
    info->Fail();
    // Its clean-up takes it off the list and makes its callbacks due.
    info->loadingTasklet.Stop();
  }
}

// Leaves out the local queue and the audio list; a path queued twice counts twice.
int64_t KAssetLoader::GetRequestBytes() const {
  int64_t bytes = 0;
  for (const Record& info : _loadingList) bytes += info->ver.size;
  for (const auto& level : _requests) {
    for (const std::string& path : level) bytes += GetVersionInfo(path).value_or(KVersionInfo()).size;
  }
  return bytes;
}

int64_t KAssetLoader::GetLoadedBytes() const {
  int64_t bytes = _loadedBytes;
  for (const Record& info : _assetList) {
    // DownloadAsset clears www before it adds a finished file to _loadedBytes, so no download
    // counts twice. A failed attempt's bytes drop out, so the total can fall.
    if (info->www) bytes += info->www->GetReceivedBytes();
  }
  return bytes;
}

std::optional<std::string> KAssetLoader::GetLoadingFile() const {
  if (_loadingList.empty()) return std::nullopt;
  return _loadingList.front()->path;
}

}  // namespace lantern
