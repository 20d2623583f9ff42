// The table of current versions, and the versions of the local copies.
#include "assets/asset_loader.h"
#include "assets/file_helper.h"
#include "assets/size_limits.h"
#include "assets/write_queue.h"
#include "core/logger.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

// No table lists the versions file itself. This guess gives it a generous time-out.
constexpr int kAssumedVersionsFileSize = 1 << 20;
constexpr size_t kShortestVersionsFile = 4;
constexpr float kRetryPause = 3;

std::string CachedCompanionOf(const std::string& path) {
  return CompanionOf(KFileHelper::GetPersistentDataPath() + path);
}

constexpr size_t kSetAsideRoom = 4096;  // for the line of lengths and the companion, beside the table

// The running version's cached table and companion while another version's is tried. It begins with a line
// that gives the length of each, or "-" for one that is missing; the companion's bytes follow, then the
// table's.
std::string SetAsidePath() {
  return KFileHelper::GetPersistentDataPath() + KFileHelper::GetOsDir() + "/versions.running";
}

std::string FormatSetAside(const std::optional<std::string>& companion,
                           const std::optional<std::string>& file) {
  const auto length = [](const std::optional<std::string>& part) {
    return part ? std::to_string(part->size()) : std::string("-");
  };
  return fmt::format("{} {}\n{}{}", length(companion), length(file), companion.value_or(""),
                     file.value_or(""));
}

// Throws Error for anything that FormatSetAside does not write.
KAssetLoader::VersionsBackup ParseSetAside(std::string_view bytes) {
  const size_t lineEnd = bytes.find('\n');
  const std::vector<std::string_view> lengths =
      Split(bytes.substr(0, lineEnd == std::string_view::npos ? 0 : lineEnd), ' ', EmptyPieces::Keep);
  if (lineEnd == std::string_view::npos || lengths.size() != 2) throw Error("it has no line of lengths");
  std::string_view rest = bytes.substr(lineEnd + 1);
  const auto take = [&](std::string_view length) -> std::optional<std::string> {
    if (length == "-") return std::nullopt;
    const std::optional<int64_t> size = ParseInt64(length);
    if (!size || *size < 0 || static_cast<uint64_t>(*size) > rest.size())
      throw Error("it does not hold the {} bytes that it announces", length);
    std::string part(rest.substr(0, *size));
    rest.remove_prefix(*size);
    return part;
  };
  KAssetLoader::VersionsBackup backup;
  backup.companion = take(lengths[0]);
  backup.file = take(lengths[1]);
  if (!rest.empty()) throw Error("it holds {} bytes more than it announces", rest.size());
  return backup;
}

}  // namespace

void KAssetLoader::LoadVersionInfo(int targetVersion, KLoadingCallback callback) {
  const std::string& path = KFileHelper::VERSIONS_FILE;
  const Record earlier = GetAssetInfo(path);
  if (earlier && earlier->completed && earlier->ver.version != targetVersion) RemoveAsset(earlier);

  _currentVersions[path] = {targetVersion, kAssumedVersionsFileSize};
  const auto answer = [weak = weak_from_this(), targetVersion, callback](const auto&, const auto& asset) {
    if (const Self loader = weak.lock()) loader->OnVersionsLoaded(targetVersion, callback, asset);
  };
  LoadAsset(KAssetType::Bytes, path, answer, MAX_PRIORITY);
}

void KAssetLoader::OnVersionsLoaded(int targetVersion, const KLoadingCallback& callback,
                                    const std::shared_ptr<KAsset>& asset) {
  const std::string& path = KFileHelper::VERSIONS_FILE;
  if (MergeVersions(asset.get())) {
    if (callback) Logger::Guard("Load version failed", [&] { callback(path, asset); });
    Logger::Info("load versions completed:", targetVersion);
    return;
  }

  const Record failed = GetAssetInfo(path);
  RemoveAsset(failed);
  // Retrying could only fetch the same refusal. The cached table, if any, was never touched.
  if (failed && failed->tooLarge) {
    Logger::Error("load versions failed, the versions file of version ", targetVersion, " is larger than ",
                  kMaxVersionsFileSize >> 20, " MiB");
    if (callback) Logger::Guard("Load version failed", [&] { callback(path, nullptr); });
    return;
  }
  // Version 0 asks for no companion, so a bad copy would be read again for ever.
  if (asset) DeleteCachedFile(path);
  SetCachedFileVersion(path, 0);
  _retryVersionsTasklet = StartTasklet(RetryVersions(weak_from_this(), targetVersion, callback));
  Logger::Warn("load version failed, clear cache and retry ...");
}

bool KAssetLoader::MergeVersions(const KAsset* asset) {
  if (!asset || !asset->GetBytes()) {
    Logger::Error("load versions failed, asset = null");
    return false;
  }
  const std::string& bytes = *asset->GetBytes();
  if (bytes.size() < kShortestVersionsFile) {
    Logger::Error("load versions failed, length = ", bytes.size());
    return false;
  }
  if (!IsPlainVersionsFile(bytes)) Logger::Info("decode versions file");
  return Logger::Guard("Load version failed", [&] {
    VersionTable table = ParseVersionsFile(bytes);
    table.merge(_currentVersions);
    _currentVersions = std::move(table);
  });
}

Tasklet KAssetLoader::RetryVersions(std::weak_ptr<KAssetLoader> weakLoader, int targetVersion,
                                    KLoadingCallback callback) {
  co_await Seconds(kRetryPause);
  if (const Self loader = weakLoader.lock()) loader->LoadVersionInfo(targetVersion, callback);
}

std::optional<KVersionInfo> KAssetLoader::GetVersionInfo(std::string_view path) const {
  const auto found = _currentVersions.find(path);
  if (found == _currentVersions.end()) return std::nullopt;
  return found->second;
}

KAssetLoader::VersionsBackup KAssetLoader::BackUpVersions() const {
  const std::string& path = KFileHelper::VERSIONS_FILE;
  VersionsBackup backup{
      _currentVersions,
      KFileHelper::ReadFileWithin(KFileHelper::GetPersistentDataPath() + path, kMaxVersionsFileSize),
      KFileHelper::ReadFile(CachedCompanionOf(path))};
  // On disk before the other table can replace the cached one. Should it fail, the copy in memory still
  // serves this run.
  KFileHelper::DirectWriteFile(SetAsidePath(), FormatSetAside(backup.companion, backup.file));
  return backup;
}

void KAssetLoader::DropVersionsBackup() { KFileHelper::DeleteFile(SetAsidePath()); }

void KAssetLoader::RecoverVersions() {
  if (!KFileHelper::ExistsFile(SetAsidePath())) return;
  try {
    const std::optional<std::string> setAside =
        KFileHelper::ReadFileWithin(SetAsidePath(), kMaxVersionsFileSize + kSetAsideRoom);
    if (!setAside) throw Error("it cannot be read");
    VersionsBackup backup = ParseSetAside(*setAside);
    backup.table = _currentVersions;
    Logger::Warn("restore the running version's table, which an update that was cut short set aside");
    RestoreVersions(std::move(backup));
  } catch (const Error& error) {
    Logger::Error("drop the set-aside table of the running version: ", error.what());
    DropVersionsBackup();
  }
}

void KAssetLoader::RestoreVersions(VersionsBackup backup) {
  const std::string& path = KFileHelper::VERSIONS_FILE;
  _currentVersions = std::move(backup.table);
  RemoveAsset(GetAssetInfo(path));
  // Every download and every clean-up of the table removes its companion first.
  if (KFileHelper::ReadFile(CachedCompanionOf(path)) == backup.companion) return DropVersionsBackup();

  // As a download does it: no kill leaves a companion beside other content.
  SetCachedFileVersion(path, 0);
  const std::string cachePath = KFileHelper::GetPersistentDataPath() + path;
  if (!backup.file) {
    KFileHelper::DeleteFile(cachePath);
    return DropVersionsBackup();
  }
  KFileHelper::WriteFile(cachePath, std::move(backup.file));
  if (backup.companion) KFileHelper::WriteFile(CachedCompanionOf(path), std::move(backup.companion));
  // The copy on disk stays until the table is back there, so that a kill meanwhile leaves it to the next
  // start.
  WriteQueue::Get().WaitUntilEmpty();
  DropVersionsBackup();
}

int KAssetLoader::GetCachedFileVersion(const std::string& path, bool* streamingAssetFile) const {
  if (streamingAssetFile) *streamingAssetFile = false;
  if (!StaysInsideFolder(path)) return 0;
  if (const auto cached = KFileHelper::ReadFile(CachedCompanionOf(path)))
    return ParseInt(*cached).value_or(0);

  const std::optional<int> packaged =
      ParseInt(KFileHelper::ReadStreamingAssetFile(CompanionOf(path)).value_or(""));
  if (streamingAssetFile) *streamingAssetFile = packaged.has_value();
  return packaged.value_or(0);
}

void KAssetLoader::SetCachedFileVersion(const std::string& path, int version) {
  if (version == 0) {
    KFileHelper::DeleteFile(CachedCompanionOf(path));
  } else {
    KFileHelper::WriteFile(CachedCompanionOf(path), version);
  }
}

void KAssetLoader::DeleteCachedFile(const std::string& path) {
  SetCachedFileVersion(path, 0);
  KFileHelper::DeleteFile(KFileHelper::GetPersistentDataPath() + path);
}

int KAssetLoader::GetMainVersion() const { return GetCachedFileVersion(KFileHelper::VERSIONS_FILE); }
int KAssetLoader::GetAppVersion() const { return GetCachedFileVersion(KFileHelper::APP_FILE); }

bool KAssetLoader::IsFileUpdated(const std::string& path) const {
  const std::optional<KVersionInfo> listed = GetVersionInfo(path);
  return listed && listed->version != GetCachedFileVersion(path);
}

bool KAssetLoader::HasAssetInLocal(const std::string& path) const {
  const std::optional<KVersionInfo> listed = GetVersionInfo(path);
  if (!listed || listed->version == 0 || !StaysInsideFolder(path)) return false;
  const bool exists = KFileHelper::ExistsFile(KFileHelper::GetPersistentDataPath() + path) ||
                      KFileHelper::ExistStreamingAssetFile(path);
  return exists && GetCachedFileVersion(path) == listed->version;
}

}  // namespace lantern
