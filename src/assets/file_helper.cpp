// Paths, URLs and the files of the data directory.
#include "assets/file_helper.h"

#include <algorithm>

#include "assets/asset_platform.h"
#include "assets/size_limits.h"
#include "assets/write_queue.h"
#include "core/api_request.h"
#include "core/date_time.h"
#include "core/logger.h"
#include "engine/base/compression.h"
#include "engine/base/files.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/host/application.h"
#include "engine/host/deployment.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

// What the main-version request calls this kind of device.
constexpr int kDeviceKind = 2;

std::string resHost;
std::string mainVersionEndpoint = "/version.txt";

bool NeedsSynchronousWrites(std::string_view model) {
  constexpr std::string_view kFamily = "iPhone";
  constexpr int kFirstFastGeneration = 10;
  if (!model.starts_with(kFamily)) return false;
  const std::optional<int> generation = ParseInt(Split(model.substr(kFamily.size()), ',').front());
  return generation && *generation < kFirstFastGeneration;
}

}  // namespace

void KFileHelper::Initialize() {
  const std::string model = AssetPlatform::Get().getDeviceModel();
  SYNC_WRITE_FILE = NeedsSynchronousWrites(model);
  Logger::Info("Device model: ", model, ", sync write file: ", SYNC_WRITE_FILE);
  Logger::Guard("Load file mapping failed", &LoadFileMap);
}

std::string KFileHelper::GetPersistentDataPath() { return Application::GetPersistentDataPath() + '/'; }
std::string KFileHelper::GetStreamingAssetsPath() { return Application::GetPackagePath() + '/'; }
std::string KFileHelper::GetStreamingAssetsUri() { return Application::GetPackagePath() + "!assets/"; }

std::optional<std::string> KFileHelper::ResolveDataPath(std::string_view path) {
  const std::string root = GetPersistentDataPath();
  const bool isFull = path.starts_with(root);
  std::string_view name = path;
  // Below the directory, a doubled separator is harmless.
  if (isFull) name = name.substr(std::min(name.find_first_not_of('/', root.size()), name.size()));
  // An empty name would stand for the whole directory.
  if ((!isFull && name.empty()) || !StaysInsideFolder(name)) return std::nullopt;
  // One spelling a file, so that the queue knows a file however it was named.
  return root + std::string(name);
}

namespace {

std::string Resolved(std::string_view path) {
  std::optional<std::string> resolved = KFileHelper::ResolveDataPath(path);
  if (!resolved) throw Error("the path leaves the data directory: {}", ToValidUtf8(path));
  return std::move(*resolved);
}

}  // namespace

std::string KFileHelper::NormalPath(std::string_view path) {
  std::string normal;
  normal.reserve(path.size());
  bool separatorIsDue = false;
  for (const char character : path) {
    const bool isSeparator = character == '/' || character == '\\';
    if (!isSeparator && separatorIsDue) normal += '/';
    if (!isSeparator) normal += character;
    separatorIsDue = isSeparator;
  }
  return normal;
}

std::string KFileHelper::GetExtension(std::string_view path) { return ToLower(ExtensionOf(path)); }

void KFileHelper::SetResHost(std::string host) {
  resHost = std::move(host);
  Logger::Info("set res host ", resHost);
}

void KFileHelper::SetMainVersionUrl(std::string mainVersionUrl) {
  mainVersionEndpoint = std::move(mainVersionUrl);
  Logger::Info("set mainVersionUrl ", mainVersionEndpoint);
}

// Servers expect exactly these forms: a doubled "&&", nothing escaped, and the device kind as a string.
std::string KFileHelper::GetMainVersionRequest() {
  const std::string pack = Deployment::GetApplicationId();
  const std::string deviceId = AssetPlatform::Get().getDeviceId();
  const std::string time = DateTime::Now().Format("yyyyMMddHHmmss");
  if (ApiRequest::UseApiRequest()) {
    return fmt::format(R"({{"pack": "{}", "dev":"{}", "deviceid":"{}", "t":"{}" }})", pack, kDeviceKind,
                       deviceId, time);
  }
  return fmt::format("{}?pack={}&&dev={}&&deviceid={}&&t={}", mainVersionEndpoint, pack, kDeviceKind,
                     deviceId, time);
}

std::string KFileHelper::GetDownloadUrl(std::string_view path, int version) {
  return version == 0 ? fmt::format("{}{}", resHost, path) : fmt::format("{}{}.{}", resHost, path, version);
}

std::string KFileHelper::GetUrlByPath(std::string_view path) { return fmt::format("file://{}", path); }

bool KFileHelper::ExistsFile(const std::string& path) {
  const std::optional<std::string> resolved = ResolveDataPath(path);
  return resolved && FileExists(*resolved);
}

bool KFileHelper::DirectWriteFile(const std::string& path, std::optional<std::string_view> bytes) {
  try {
    const std::string resolved = Resolved(path);
    if (!bytes) throw Error("there are no bytes for {}", path);
    WriteFileAtomically(resolved, *bytes);
    return true;
  } catch (const Error& error) {
    Logger::Error("Write file failed: ", error.what());
    return false;
  }
}

void KFileHelper::DeleteDir(const std::string& path) {
  Logger::Guard("Delete path", [&] { RemoveFolder(Resolved(path)); });
}

// A path that leaves the data directory is refused at once, and never waits in the queue.
std::shared_ptr<KFileWriter> KFileHelper::WriteFile(std::string path, std::optional<std::string> bytes) {
  std::optional<std::string> resolved = ResolveDataPath(path);
  if (!SYNC_WRITE_FILE && resolved) return WriteQueue::Get().Add(std::move(*resolved), std::move(bytes));
  auto writer = std::make_shared<KFileWriter>(std::move(path), std::move(bytes));
  writer->Write();
  return writer;
}

std::shared_ptr<KFileWriter> KFileHelper::WriteFile(std::string path, int data) {
  return WriteFile(std::move(path), std::to_string(data));
}

std::optional<std::string> KFileHelper::ReadFile(const std::string& path) {
  const std::optional<std::string> resolved = ResolveDataPath(path);
  if (!resolved) return std::nullopt;
  const std::shared_ptr<KFileWriter> pending = WriteQueue::Get().FindNewest(*resolved);
  return pending ? pending->GetBytes() : ReadWholeFile(*resolved);
}

std::optional<std::string> KFileHelper::ReadFileWithin(const std::string& path, size_t limit) {
  const std::optional<std::string> resolved = ResolveDataPath(path);
  if (!resolved) return std::nullopt;
  const std::shared_ptr<KFileWriter> pending = WriteQueue::Get().FindNewest(*resolved);
  // One byte more tells a file that passes the limit from one that fills it.
  std::optional<std::string> bytes = pending ? pending->GetBytes() : ReadWholeFile(*resolved, limit + 1);
  if (!bytes || bytes->size() <= limit) return bytes;
  Logger::Error("Read file failed: ", RefusalOfSize(*resolved, limit));
  return std::nullopt;
}

std::optional<std::string> KFileHelper::ReadTextFile(const std::string& path) {
  return AsText(ReadFile(path));
}

std::optional<std::string> KFileHelper::AsText(std::optional<std::string> bytes) {
  if (bytes) bytes = ToValidUtf8(*bytes);
  return bytes;
}

void KFileHelper::DeleteFile(const std::string& path) {
  Logger::Guard("Delete file", [&] {
    const std::string resolved = Resolved(path);
    WriteQueue::Get().Cancel(resolved);
    RemoveFile(resolved);
  });
}

bool KFileHelper::MoveFile(const std::string& from, const std::string& to) {
  return Logger::Guard("Move file", [&] {
    const std::string source = Resolved(from);
    const std::string target = Resolved(to);
    WriteQueue::Get().Cancel(target);
    ReplaceFile(source, target);
  });
}

// A pack may be large, so one on disk is read in pieces.
bool KFileHelper::CheckFileCRC(const std::string& file, uint32_t crc) {
  if (crc == 0) return true;
  const std::optional<std::string> resolved = ResolveDataPath(file);
  if (!resolved) return false;
  if (const std::shared_ptr<KFileWriter> pending = WriteQueue::Get().FindNewest(*resolved)) {
    const std::optional<std::string> bytes = pending->GetBytes();
    return bytes && Crc32(*bytes) == crc;
  }
  return Crc32OfFile(*resolved) == crc;
}

void KFileHelper::WaitWritingFiles(const KWaitWrittingFilesCallback& callback) {
  constexpr std::chrono::milliseconds kReportInterval(100);
  while (true) {
    const size_t pending = WriteQueue::Get().Count();
    Logger::Info("Wait write file ... ", pending);
    if (pending == 0) break;
    WriteQueue::Get().WaitUntilEmpty(kReportInterval);
  }
  if (callback) callback();
}

}  // namespace lantern
