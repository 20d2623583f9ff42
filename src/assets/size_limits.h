// The largest lists and settings that the client takes in. Real content stays far below them; what passes one
// is refused, so that a broken or hostile server can make the client neither hold nor keep more than a few
// MiB.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

// The versions file, as it comes and once inflated: 8 MiB is about 100,000 rows.
inline constexpr size_t kMaxVersionsFileSize = size_t{8} << 20;
// The files that an update must fetch, one path a line.
inline constexpr size_t kMaxFileListSize = size_t{4} << 20;
inline constexpr size_t kMaxFileMapSize = size_t{4} << 20;
// key=value settings.
inline constexpr size_t kMaxConfigFileSize = size_t{1} << 20;

inline constexpr std::string_view kFileListPath = "android/files.txt";
inline constexpr std::string_view kConfigFilePath = "cfg.txt";

// The limit of a file that the loader fetches, by its path; nothing for a file of content.
std::optional<size_t> SizeLimitOf(std::string_view path);

// "android/files.txt is larger than 4 MiB, so it was refused".
std::string RefusalOfSize(std::string_view name, size_t limit);

}  // namespace lantern
