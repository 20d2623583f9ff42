// CRC-32 and gzip streams. Any thread may use these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lantern {

uint32_t Crc32(std::string_view bytes);
// Of a whole file, read a piece at a time; nothing when it cannot be read.
std::optional<uint32_t> Crc32OfFile(const std::string& path);

// The same input always gives the same stream.
std::string Gzip(std::string_view bytes);

// Empty unless the stream is whole, ends with the right CRC and length, and holds at most `maxSize` bytes.
std::optional<std::string> Gunzip(std::string_view packed, size_t maxSize);

}  // namespace lantern
