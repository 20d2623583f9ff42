// Brings the cached resources up to the server's main version before the scripts start.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_loader.h"

namespace lantern {

class LoadingView;
struct VersionReply;

// Hold it in a shared_ptr. Dropping it ends the update and closes its view.
class KUpdater : public std::enable_shared_from_this<KUpdater> {
 public:
  using KUpdateCallback = std::function<void()>;
  using GetLoadingProgress = std::function<float()>;

  // The file name of the loading view's bundle, under "android/".
  static inline std::string LoadingViewFile = "loadingui.ab";
  // Whether the view is shown when it loads.
  static inline bool ShowLoadingUI = true;
  // The packs that must be in the data directory, separated by ';'. An empty text changes nothing.
  static void SetExtractFiles(std::string_view names);

  explicit KUpdater(std::shared_ptr<KAssetLoader> loader);
  ~KUpdater();

  // Calls back once the packs are whole and every write is on disk.
  void Start(KUpdateCallback callback);
  // The logic step: refreshes the view.
  void Update();
  void CloseView();
  // As in "v1.0.29307 r7".
  std::string GetVersionText() const;

  // The network dialog. Its button closes it and runs `action`; without a dialog, that runs after a second.
  void ShowNetworkAnomalyView(Callback<void()> action);

  // The sequence itself uses none of these.
  bool UpdateApp();
  Tasklet SkipUpdate();
  float CalcSimulateProgress();

 private:
  static inline std::vector<std::string> _extractFiles = {"lua.pk", "settings.pk"};

  // Runs a routine that ends with the updater at the latest.
  void Run(Tasklet routine);
  Tasklet ShowLoadingView();

  Tasklet CheckMainVersion();
  Tasklet RequestByUrl(std::string url, VersionReply& reply);
  Tasklet WaitForConfirmation();
  void ResumeCheck() { _pauseCheckVersion = false; }
  void ReadAnnouncement(const std::string& reply);
  bool ApplyGameVersion(const std::string& json);

  void LoadVersions();
  void OnVersionsLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset);
  void KeepRunningVersion();
  void LoadFileList();
  void OnFileListLoaded(const std::string& path, const std::shared_ptr<KAsset>& asset);
  void FetchFiles();
  void FinishFetching();
  void OnFileFetched(const std::string& path, const std::shared_ptr<KAsset>& asset);
  void ShowProgressOfRequests();

  void OnUpdateCompleted();
  bool VerifyPack(const std::string& name);
  void RetryUpdate();

  bool InstallApp();

  const std::shared_ptr<KAssetLoader> _loader;
  KUpdateCallback _callback;
  std::vector<TaskletHandle> _routines;

  std::unique_ptr<LoadingView> _loadingView;
  std::string _loadingTips;
  std::string _versionTips;
  GetLoadingProgress _getloadingProgress;  // may rewrite the tips; null when the step shows no progress
  bool _showLoadingProgress = false;       // switch to the progress panel at the next refresh
  float _simulateProgress = 0;

  int _currentMainVersion = 0;
  int _currentAppVersion = 0;
  int _announcedVersion = 0;
  // From before another version's table is fetched until that version's file list is taken.
  std::optional<KAssetLoader::VersionsBackup> _runningVersions;
  bool _pauseCheckVersion = false;
  bool _isAppUpdated = false;
  std::string _appUpdateMode = "restart";
  int _retryUpdateTimes = 0;
  std::vector<std::string> _updateList;
  size_t _filesAnswered = 0;
};

}  // namespace lantern
