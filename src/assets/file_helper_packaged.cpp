// The files of the application package, seen through the file map when there is one.
#include "assets/asset_platform.h"
#include "assets/file_helper.h"
#include "assets/file_map.h"
#include "assets/size_limits.h"
#include "core/logger.h"
#include "engine/host/deployment.h"

namespace lantern {
namespace {

std::optional<FileMap> fileMapping;

}  // namespace

// After a restart this read goes through the first map, which therefore stays unless it lists itself.
void KFileHelper::LoadFileMap() {
  if (!ExistStreamingAssetFile(FileMap::kFileName)) return;
  std::optional<std::string> bytes = ReadStreamingAssetFile(FileMap::kFileName);
  if (!bytes) return;
  if (bytes->size() > kMaxFileMapSize) {
    return Logger::Error("Load file mapping failed: ", RefusalOfSize(FileMap::kFileName, kMaxFileMapSize));
  }
  fileMapping = FileMap::Decode(std::move(*bytes), Deployment::GetFileMapKey());
  if (!fileMapping->FindStoredName(FileMap::kKeyName)) Logger::Error("Load file mapping failed: no skey");
}

bool KFileHelper::IsFileMapped() { return fileMapping.has_value(); }

bool KFileHelper::ExistStreamingAssetFile(const std::string& file) {
  return fileMapping ? fileMapping->FindStoredName(file) != nullptr
                     : AssetPlatform::Get().existAssetFile(file);
}

std::optional<std::string> KFileHelper::ReadStreamingAssetFile(const std::string& file) {
  const std::string* storedName = fileMapping ? fileMapping->FindStoredName(file) : &file;
  if (!storedName) return std::nullopt;

  std::optional<std::string> bytes;
  Logger::Guard("read streaming asset file", [&] {
    bytes = AssetPlatform::Get().loadAssetFile(*storedName);
    Logger::Info("Read streaming asset file ", *storedName, " length ", bytes ? bytes->size() : 0);
  });
  if (bytes && fileMapping) fileMapping->Scramble(*bytes);
  return bytes;
}

std::optional<std::string> KFileHelper::ReadTextStreamingAssetFile(const std::string& file) {
  return AsText(ReadStreamingAssetFile(file));
}

void KFileHelper::CopyStreamingAssetFile(const std::string& file, const std::string& targetPath) {
  Logger::Guard("copy streaming asset file", [&] {
    if (!ResolveDataPath(targetPath)) throw Error("the path leaves the data directory: {}", targetPath);
    DeleteFile(targetPath);
    if (fileMapping) {
      DirectWriteFile(targetPath, ReadStreamingAssetFile(file));
    } else {
      AssetPlatform::Get().copyAssetFile(file, targetPath);
    }
    Logger::Info("copy streaming asset file ", file, " to ", targetPath);
  });
}

}  // namespace lantern
