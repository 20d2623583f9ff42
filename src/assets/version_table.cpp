#include "assets/version_table.h"

#include <utility>

#include "assets/size_limits.h"
#include "engine/base/compression.h"
#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

// A gzip stream ends with the length of its content, in four little-endian bytes.
uint32_t AnnouncedLength(std::string_view stream) {
  uint32_t length = 0;
  for (size_t i = 1; i <= 4 && i <= stream.size(); ++i) {
    length = length << 8 | static_cast<uint8_t>(stream[stream.size() - i]);
  }
  return length;
}

std::string Inflate(std::string_view stream) {
  const uint32_t length = AnnouncedLength(stream);
  if (length < 1 || length > kMaxVersionsFileSize)
    throw Error("the versions file claims a length of {}", length);
  std::optional<std::string> text = Gunzip(stream, length);
  if (!text || text->size() != length) throw Error("the versions file is damaged");
  return std::move(*text);
}

uint32_t ParseCrc(std::string_view text) {
  const int64_t crc = ParseInt64(text).value_or(0);
  return std::in_range<uint32_t>(crc) ? static_cast<uint32_t>(crc) : 0;
}

VersionTable ParseText(std::string_view text) {
  VersionTable table;
  bool isHeader = true;
  for (const std::string_view line : SplitLines(text)) {
    if (line.empty() || std::exchange(isHeader, false)) continue;
    const std::vector<std::string_view> fields = Split(line, '\t', EmptyPieces::Drop);
    if (fields.size() < 3) continue;
    table[std::string(fields[0])] = {ParseInt(fields[1]).value_or(0), ParseInt(fields[2]).value_or(0),
                                     fields.size() > 3 ? ParseCrc(fields[3]) : 0};
  }
  return table;
}

}  // namespace

VersionTable ParseVersionsFile(std::string_view bytes) {
  if (bytes.size() > kMaxVersionsFileSize)
    throw Error("the versions file is larger than {} MiB", kMaxVersionsFileSize >> 20);
  return IsPlainVersionsFile(bytes) ? ParseText(bytes) : ParseText(Inflate(bytes));
}

std::string FormatVersionsFile(const VersionTable& table) {
  std::string text = "url\tversion\tsize\tcrc\n";
  for (const auto& [path, info] : table) {
    text += fmt::format("{}\t{}\t{}\t{}\n", path, info.version, info.size, info.crc);
  }
  return text;
}

}  // namespace lantern
