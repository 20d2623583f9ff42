// The versions file: the version, size and CRC-32 of every file that the resource server offers.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lantern {

// 0 means "not given" in each field.
struct KVersionInfo {
  int version = 0;
  int size = 0;
  uint32_t crc = 0;
};

// By relative path, as the file writes it.
using VersionTable = std::map<std::string, KVersionInfo, std::less<>>;

// The file beside a local copy that holds its version.
inline std::string CompanionOf(const std::string& path) { return path + ".ver"; }

// Anything else is a gzip stream.
inline bool IsPlainVersionsFile(std::string_view bytes) { return bytes.starts_with("url"); }

// Takes either form. Throws Error for a stream that is damaged or too large.
VersionTable ParseVersionsFile(std::string_view bytes);
// The plain form.
std::string FormatVersionsFile(const VersionTable& table);

}  // namespace lantern
