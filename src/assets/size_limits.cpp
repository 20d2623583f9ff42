#include "assets/size_limits.h"

#include <fmt/format.h>

#include "assets/file_helper.h"

namespace lantern {

std::optional<size_t> SizeLimitOf(std::string_view path) {
  if (path == KFileHelper::VERSIONS_FILE) return kMaxVersionsFileSize;
  if (path == kFileListPath) return kMaxFileListSize;
  if (path == kConfigFilePath) return kMaxConfigFileSize;
  return std::nullopt;
}

std::string RefusalOfSize(std::string_view name, size_t limit) {
  return fmt::format("{} is larger than {} MiB, so it was refused", name, limit >> 20);
}

}  // namespace lantern
