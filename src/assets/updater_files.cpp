// Fetching the versions table and the listed files, and checking the packs.
#include <algorithm>

#include "assets/asset_platform.h"
#include "assets/file_helper.h"
#include "assets/size_limits.h"
#include "assets/updater.h"
#include "assets/write_queue.h"
#include "core/logger.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

constexpr int kAutomaticRetries = 2;

// Exists from before a new table is cached until every file of its list is, so that the next start finishes
// an update that was cut short.
std::string UnfinishedMarkerPath() {
  return KFileHelper::GetPersistentDataPath() + KFileHelper::GetOsDir() + "/update.pending";
}

float Share(int64_t loaded, int64_t requested) {
  return requested > 0 ? static_cast<float>(static_cast<double>(loaded) / requested) : 0;
}

std::string Megabytes(int64_t bytes) { return FixedText(bytes / 1e6, 1) + "MB"; }

}  // namespace

void KUpdater::LoadVersions() {
  if (_announcedVersion != _currentMainVersion) {
    KFileHelper::DirectWriteFile(UnfinishedMarkerPath(), std::to_string(_announcedVersion));
    _runningVersions = _loader->BackUpVersions();
  }
  _loader->LoadVersionInfo(_announcedVersion, {this, &KUpdater::OnVersionsLoaded});
  ShowProgressOfRequests();
}

void KUpdater::ShowProgressOfRequests() {
  _loader->SetLoadedBytes(0);
  _getloadingProgress = [this, requested = _loader->GetRequestBytes()] {
    return Share(_loader->GetLoadedBytes(), requested);
  };
}

void KUpdater::OnVersionsLoaded(const std::string&, const std::shared_ptr<KAsset>& asset) {
  if (!asset) return KeepRunningVersion();
  if (_announcedVersion == _currentMainVersion && !KFileHelper::ExistsFile(UnfinishedMarkerPath())) {
    Logger::Info("Exit update with same main version");
    return OnUpdateCompleted();
  }
  Logger::Info("Load file list prepare for updating");
  _showLoadingProgress = true;
  LoadFileList();
}

// The server's table or file list was refused: the client goes on with the version that it has, if any.
void KUpdater::KeepRunningVersion() {
  if (_runningVersions) _loader->RestoreVersions(*std::exchange(_runningVersions, std::nullopt));
  if (_announcedVersion == _currentMainVersion || _currentMainVersion == 0) return OnUpdateCompleted();
  Logger::Error("keep main version ", _currentMainVersion, " rather than ", _announcedVersion);
  _announcedVersion = _currentMainVersion;
  LoadVersions();
}

void KUpdater::LoadFileList() {
  _loadingTips = "更新资源列表 ... ";
  _loader->LoadAsset(KAssetType::Text, kFileListPath, {this, &KUpdater::OnFileListLoaded});
  ShowProgressOfRequests();
}

void KUpdater::OnFileListLoaded(const std::string&, const std::shared_ptr<KAsset>& asset) {
  if (!asset || !asset->GetText()) {
    Logger::Error("load file list failed, check for update stopped!");
    return _runningVersions ? KeepRunningVersion() : OnUpdateCompleted();
  }
  if (std::exchange(_runningVersions, std::nullopt)) _loader->DropVersionsBackup();

  _updateList.clear();
  for (const std::string_view line : SplitLines(*asset->GetText())) {
    if (line.empty() || line.starts_with('#')) continue;
    const std::string path(line);
    if (!StaysInsideFolder(path)) {
      Logger::Warn("skip file outside the data directory ", path);
      continue;
    }
    Logger::Info("update file ", path);
    if (_loader->IsFileUpdated(path)) _updateList.push_back(path);
  }
  if (std::ranges::count(_updateList, KFileHelper::APP_FILE) > 0) _isAppUpdated = true;
  if (_updateList.empty()) return FinishFetching();
  FetchFiles();
}

void KUpdater::FetchFiles() {
  _loadingTips = fmt::format("正在更新资源 ... 0/{}", _updateList.size());
  _loader->SetLoadedBytes(0);
  _filesAnswered = 0;
  for (const std::string& path : _updateList) {
    _loader->LoadAsset(KAssetType::Bytes, path, {this, &KUpdater::OnFileFetched}, KAssetLoader::MAX_PRIORITY,
                       true);
  }
  _getloadingProgress = [this, requested = _loader->GetRequestBytes()] {
    const int64_t loaded = _loader->GetLoadedBytes();
    _loadingTips = fmt::format("正在更新资源 ... {}/{}", Megabytes(loaded), Megabytes(requested));
    return Share(loaded, requested);
  };
}

void KUpdater::OnFileFetched(const std::string&, const std::shared_ptr<KAsset>&) {
  if (++_filesAnswered == _updateList.size()) FinishFetching();
}

void KUpdater::FinishFetching() {
  // Judged by what reached the disk: a kill or a full disk must not leave an update that counts as done,
  // beside files whose versions nothing vouches for.
  WriteQueue::Get().WaitUntilEmpty();
  const auto isOutdated = [this](const std::string& path) { return _loader->IsFileUpdated(path); };
  if (std::ranges::none_of(_updateList, isOutdated)) KFileHelper::DeleteFile(UnfinishedMarkerPath());
  OnUpdateCompleted();
}

void KUpdater::OnUpdateCompleted() {
  Logger::Info("update completed");
  _currentMainVersion = _loader->GetMainVersion();
  for (const std::string& name : _extractFiles) {
    const std::string target = KFileHelper::GetPersistentDataPath() + name;
    if (KFileHelper::ExistsFile(target)) continue;
    KFileHelper::CopyStreamingAssetFile(name, target);
    KFileHelper::CopyStreamingAssetFile(CompanionOf(name), CompanionOf(target));
  }

  bool packsAreWhole = true;
  for (const std::string& name : _extractFiles) packsAreWhole &= VerifyPack(name);
  if (!packsAreWhole) return RetryUpdate();

  AssetPlatform::Get().reportGameLog("1003");
  _getloadingProgress = nullptr;
  _loadingTips = "正在进入游戏 ... ";
  AssetPlatform::Get().reportGameLog("10032");
  KFileHelper::WaitWritingFiles(_callback ? Callback<void()>(_callback) : nullptr);
}

// Deletes a listed pack that is missing or damaged.
bool KUpdater::VerifyPack(const std::string& name) {
  const std::optional<KVersionInfo> listed = _loader->GetVersionInfo(name);
  const std::string path = KFileHelper::GetPersistentDataPath() + name;
  if (!listed || (KFileHelper::ExistsFile(path) && KFileHelper::CheckFileCRC(path, listed->crc))) return true;

  _loader->DeleteCachedFile(name);
  // Its record would answer the retry without a download.
  _loader->RemoveAsset(_loader->GetAssetInfo(name));
  Logger::Error("file ", name, " check crc failed! delete cache and retry update");
  return false;
}

void KUpdater::RetryUpdate() {
  Logger::Error("retry update");
  if (++_retryUpdateTimes <= kAutomaticRetries) return LoadFileList();
  _retryUpdateTimes = 0;
  ShowNetworkAnomalyView({this, &KUpdater::LoadFileList});
}

Tasklet KUpdater::SkipUpdate() {
  co_await NextFrame();
  Logger::Info("skip updater for editor and standalone");
  OnUpdateCompleted();
}

}  // namespace lantern
