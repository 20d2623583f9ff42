// The one service through which every bundle and file is loaded, from the cache, the package or the server.
#pragma once

#include <array>
#include <deque>

#include "assets/asset_info.h"
#include "engine/base/clock.h"
#include "engine/base/string_map.h"

namespace lantern {

// Hold it in a shared_ptr. Main thread only.
class KAssetLoader : public std::enable_shared_from_this<KAssetLoader> {
 public:
  using Record = std::shared_ptr<KAssetInfo>;

  static constexpr int MAX_LOADING_COUNT = 3;
  static constexpr int MAX_RETRY_TIMES = 3;
  static constexpr float MIN_DOWNLOAD_SPEED = 20000;  // bytes a second
  static constexpr int LOADING_TIMEOUT = 600;         // seconds
  static constexpr int MAX_PRIORITY = 9;              // the number of levels
  static constexpr int kDefaultPriority = 5;

  // Spreads the callbacks over frames.
  static inline bool smoothLoading = false;
  static inline int LOAD_LOCAL_MAX_COUNT_PER_FRAME = 20;

  // Answers from a later Update; with `immediately`, inside the call if the path is already loaded. A
  // `preload` only fetches the file. The higher of the priorities 0 to 8 is served first. The record is never
  // null.
  Record LoadAsset(KAssetType type, std::string_view path, KLoadingCallback callback,
                   int priority = kDefaultPriority, bool preload = false, bool immediately = false);

  // The framework step: starts loads and delivers answers.
  void Update();
  // Destroys every record.
  void Clear();

  // By the exact path; null when there is none.
  Record GetAssetInfo(std::string_view path) const;
  void AddAsset(Record info);
  // Also destroys it.
  void RemoveAsset(Record info);
  void AddLoadingTask(int priority, std::string path);

  // Loads the versions file of that main version into the table, trying until it succeeds. A file that passes
  // its size limit is not tried again: the callback gets no asset, and the cached table stays.
  void LoadVersionInfo(int targetVersion, KLoadingCallback callback);
  std::optional<KVersionInfo> GetVersionInfo(std::string_view path) const;
  // The table of the running version, in memory and as cached, while the table of another is tried. The
  // cached one is also set aside on disk until it is restored or dropped, so that a start after a kill takes
  // it back with RecoverVersions.
  struct VersionsBackup {
    VersionTable table;
    std::optional<std::string> file;
    std::optional<std::string> companion;
  };
  VersionsBackup BackUpVersions() const;
  // Takes the running version back; the cached table is written again only where a download replaced it.
  void RestoreVersions(VersionsBackup backup);
  // The other version's table was taken, and the running one's is not needed any more.
  void DropVersionsBackup();
  // Restores the cached table that a run which was cut short had set aside, if there is one.
  void RecoverVersions();
  // The version of the local copy, or 0. The flag tells that it is the packaged copy's.
  int GetCachedFileVersion(const std::string& path, bool* streamingAssetFile = nullptr) const;
  void SetCachedFileVersion(const std::string& path, int version);
  // Deletes the cached copy and its companion.
  void DeleteCachedFile(const std::string& path);
  int GetMainVersion() const;
  int GetAppVersion() const;
  // Whether the table lists another version than the local one, so that the file must be fetched.
  bool IsFileUpdated(const std::string& path) const;
  bool HasAssetInLocal(const std::string& path) const;

  int GetTotalCachedAssets() const { return static_cast<int>(_assetList.size()); }
  // The table sizes of what is in flight or waits for its turn.
  int64_t GetRequestBytes() const;
  // Of finished downloads, plus what those in flight have received.
  int64_t GetLoadedBytes() const;
  void SetLoadedBytes(int bytes) { _loadedBytes = bytes; }
  std::optional<std::string> GetLoadingFile() const;

 private:
  using Self = std::shared_ptr<KAssetLoader>;

  // Scheduling.
  void Enqueue(const std::string& path, int priority);
  void Reload(const Record& info, KAssetType type, int priority);
  void Restart(const Record& info, int priority);
  Record TakeWaiting(std::deque<std::string>& paths);
  void StartLocalLoads();
  void StartQueuedLoads();
  void StartLoad(const Record& info);
  void MarkDue(const Record& info);
  void Dispatch();
  void LogStatistics();
  void AbandonStalledLoads();
  static Tasklet UpdateAssets(std::weak_ptr<KAssetLoader> weakLoader);
  static Tasklet LoadAudios(std::weak_ptr<KAssetLoader> weakLoader);

  // Loading one record. Only Load holds the loader; the others run inside it.
  static Tasklet Load(Self loader, Record info);
  void FinishLoad(const Record& info);
  Tasklet LoadFromBestSource(Record info);
  Tasklet TryLoadFromFile(Record info, bool streamingAssetFile);
  Tasklet DownloadAsset(Record info);
  Tasklet CacheAndLoad(Record info, std::string part, int64_t size);

  bool MergeVersions(const KAsset* asset);
  void OnVersionsLoaded(int targetVersion, const KLoadingCallback& callback,
                        const std::shared_ptr<KAsset>& asset);
  static Tasklet RetryVersions(std::weak_ptr<KAssetLoader> weakLoader, int targetVersion,
                               KLoadingCallback callback);

  StringMap<Record> _assetDict;
  std::vector<Record> _assetList;  // in order of creation
  VersionTable _currentVersions;

  std::deque<std::string> _loadingLocal;  // paths that have a current local copy
  std::array<std::deque<std::string>, MAX_PRIORITY> _requests;
  std::vector<Record> _loadingList;  // in flight, from the priority levels
  std::deque<Record> _audioLoadingList;
  std::deque<Record> _loadedList;  // their callbacks are due

  TaskletHandle _loadingAudioTasklet;
  TaskletHandle _updateAssetTasklet;
  TaskletHandle _retryVersionsTasklet;

  int64_t _loadedBytes = 0;
  int _requestAssetTotal = 0;
  int _deadAssetTotal = 0;
  int _statisticsFrame = Clock::Frame();
};

}  // namespace lantern
