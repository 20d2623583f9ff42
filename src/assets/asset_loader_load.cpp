// Loading one record: choosing its source, reading it, and downloading it into the cache.
#include <algorithm>

#include "assets/asset_loader.h"
#include "assets/file_helper.h"
#include "assets/file_writer.h"
#include "assets/size_limits.h"
#include "core/logger.h"
#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/scope_exit.h"
#include "engine/http/web_request.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

constexpr int kMinTimeout = 20;
constexpr float kRetryPause = 3;
constexpr double kSlowDownloadSeconds = 5;
constexpr int kHttpOk = 200;
constexpr int kHttpNotFound = 404;

std::string CachePathOf(const KAssetInfo& info) { return KFileHelper::GetPersistentDataPath() + info.path; }

// Null when the packaged bytes cannot be read.
std::shared_ptr<BundleRequest> OpenBundle(const KAssetInfo& info, bool packaged) {
  if (!packaged) return AssetBundle::LoadFromFileAsync(CachePathOf(info), info.ver.crc);
  if (!KFileHelper::IsFileMapped()) {
    return AssetBundle::LoadFromFileAsync(KFileHelper::GetStreamingAssetsPath() + info.path, info.ver.crc);
  }
  std::optional<std::string> bytes = KFileHelper::ReadStreamingAssetFile(info.path);
  return bytes ? AssetBundle::LoadFromMemoryAsync(info.path, std::move(*bytes), info.ver.crc) : nullptr;
}

Tasklet LoadBundle(KAssetLoader::Record info, bool packaged) {
  // A record that changed its type and back still has its bundle, whose assets may be in use.
  if (!info->bundle) {
    const std::shared_ptr<BundleRequest> request = OpenBundle(*info, packaged);
    co_await request;
    if (request) info->bundle = request->GetBundle();
  }
  info->error = !info->bundle;
}

// A list or a setting larger than its kind allows is refused, and a cached one is read no further than that.
std::optional<std::string> ReadLocalCopy(const KAssetInfo& info, bool packaged) {
  const std::optional<size_t> limit = SizeLimitOf(info.path);
  if (!packaged) {
    return limit ? KFileHelper::ReadFileWithin(CachePathOf(info), *limit)
                 : KFileHelper::ReadFile(CachePathOf(info));
  }
  std::optional<std::string> bytes = KFileHelper::ReadStreamingAssetFile(info.path);
  if (!bytes || !limit || bytes->size() <= *limit) return bytes;
  Logger::Error("Read streaming asset file failed: ", RefusalOfSize(info.path, *limit));
  return std::nullopt;
}

void LoadPlainFile(KAssetInfo& info, bool packaged) {
  if (info.type == KAssetType::Bytes) {
    info.bytes = ReadLocalCopy(info, packaged);
    info.error = !info.bytes;
  } else if (info.type == KAssetType::Text) {
    if (std::optional<std::string> bytes = ReadLocalCopy(info, packaged)) info.text = ToValidUtf8(*bytes);
    info.error = !info.text;
  } else {
    Logger::Error("Asset load file with error type ", ToString(info.type));
    info.error = true;
  }
}

Tasklet LoadFile(KAssetLoader::Record info, bool streamingAsset) {
  if (info->type == KAssetType::Bundle || info->type == KAssetType::Audio) {
    co_await LoadBundle(info, streamingAsset);
  } else {
    LoadPlainFile(*info, streamingAsset);
  }
  info->completed = true;
}

// Why the downloaded file is not the one listed; nothing when it is. The table's size may be a placeholder
// and proves nothing.
std::optional<std::string> FindFault(const WebRequest& request, const KVersionInfo& expected) {
  if (request.HasFailed() || request.GetStatus() != kHttpOk) return request.GetError();
  if (expected.crc != 0 && Crc32OfFile(request.GetDestination()) != expected.crc) return "CRC mismatch";
  return std::nullopt;
}

void LogDownload(const WebRequest& request, const KVersionInfo& expected, double seconds) {
  QZE::Log(seconds > kSlowDownloadSeconds ? LogLevelType::Warning : LogLevelType::Info,
           fmt::format("Load completed url={}, size={}/{}, cost={}s", request.GetUrl(),
                       request.GetReceivedBytes(), expected.size, FixedText(seconds, 2)));
}

}  // namespace

Tasklet KAssetLoader::Load(Self loader, Record info) {
  const ScopeExit finish([&] { loader->FinishLoad(info); });
  Logger::Info("load asset ", info->path);
  try {
    co_await loader->LoadFromBestSource(info);
  } catch (const std::exception& error) {
    Logger::Excepation("load asset " + info->path, error);
    info->Fail();
  }
  // Releases what the load has put into a record that went meanwhile.
  if (info->destroyed) info->Destory();
}

void KAssetLoader::FinishLoad(const Record& info) {
  info->startLoadingTime = 0;
  info->loadingTasklet = {};
  info->www = nullptr;
  std::erase(_loadingList, info);
  MarkDue(info);
}

Tasklet KAssetLoader::LoadFromBestSource(Record info) {
  // The path may come from the server.
  if (!StaysInsideFolder(info->path)) throw Error("the path leaves the data directory");
  info->ver = GetVersionInfo(info->path).value_or(KVersionInfo());

  bool packaged = false;
  bool isLocal;
  if (info->ver.version != 0) {
    isLocal = GetCachedFileVersion(info->path, &packaged) == info->ver.version;
  } else {
    isLocal = KFileHelper::ExistsFile(CachePathOf(*info));
    if (!isLocal) isLocal = packaged = KFileHelper::ExistStreamingAssetFile(info->path);
  }

  if (isLocal) {
    co_await TryLoadFromFile(info, packaged);
  } else {
    co_await DownloadAsset(info);
  }
}

Tasklet KAssetLoader::TryLoadFromFile(Record info, bool streamingAssetFile) {
  co_await LoadFile(info, streamingAssetFile);
  if (!info->error) co_return;

  Logger::Error("Load ", info->path, " from file failed, clear cached files");
  if (!streamingAssetFile) DeleteCachedFile(info->path);
  info->error = info->completed = false;
  co_await DownloadAsset(info);
}

Tasklet KAssetLoader::DownloadAsset(Record info) {
  const std::string url = KFileHelper::GetDownloadUrl(info->path, info->ver.version);
  const int timeout = std::max(static_cast<int>(info->ver.size / MIN_DOWNLOAD_SPEED), kMinTimeout);

  // The download streams to a file of its own, which takes the cached file's place once it proves whole.
  const std::string part = TemporaryPathBeside(CachePathOf(*info));
  const ScopeExit dropPart([&] { RemoveFile(part); });
  for (int attempt = 0;; ++attempt) {
    const double startTime = Clock::PreciseRealTime();
    const auto request = info->www = std::make_shared<WebRequest>(url);
    request->SetTimeout(timeout);
    request->SetDestination(part);
    if (const std::optional<size_t> limit = SizeLimitOf(info->path)) request->SetSizeLimit(*limit);
    request->Send();
    co_await request;
    info->www = nullptr;

    const std::optional<std::string> fault = FindFault(*request, info->ver);
    if (!fault) {
      LogDownload(*request, info->ver, Clock::PreciseRealTime() - startTime);
      _loadedBytes += request->GetReceivedBytes();
      co_await CacheAndLoad(info, part, request->GetReceivedBytes());
      co_return;
    }

    // The same file would be refused again.
    info->tooLarge = request->IsTooLarge();
    const bool isFinal =
        attempt + 1 == MAX_RETRY_TIMES || request->GetStatus() == kHttpNotFound || info->tooLarge;
    Logger::WriteLog(isFinal ? LogLevelType::Error : LogLevelType::Warning, "Load file failed ", url,
                     " retry times ", attempt, ", ", *fault, " code ", request->GetStatus(), " timeout ",
                     timeout);
    if (isFinal) co_return info->Fail();
    co_await Seconds(kRetryPause);
  }
}

Tasklet KAssetLoader::CacheAndLoad(Record info, std::string part, int64_t size) {
  // The old version goes first, so that no kill leaves it beside the new content. An empty body never takes
  // the place of a file.
  const std::string cachePath = CachePathOf(*info);
  if (size > 0) SetCachedFileVersion(info->path, 0);
  if (size <= 0) Logger::Error("Write file ", cachePath, " error: ", " size 0");
  if (size <= 0 || !KFileHelper::MoveFile(part, cachePath)) {
    Logger::Error("Write cache file ", cachePath, " failed.");
    co_return info->Fail();
  }

  SetCachedFileVersion(info->path, info->ver.version);
  // Its CRC was checked as it streamed in, and nobody takes its content; a later request reads it.
  const bool unread = info->preload && (info->type == KAssetType::Bytes || info->type == KAssetType::Text);
  if (unread) info->completed = true;
  if (!info->destroyed && !unread) co_await LoadFile(info, false);
}

}  // namespace lantern
