/*
 * Works on paths purely as text and never touches the disk, so the files need not exist.
 */
#include "core/url_util.h"

#include <filesystem>

#include "engine/base/number_text.h"
#include "engine/base/text_util.h"

namespace lantern {
namespace {

// A missing separator gives `npos`, and adding 1 wraps it to 0, so the whole text counts as the
// name. Only the last dot cuts: "a/b.min.js" gives "b.min".
std::string_view GetStem(std::string_view url, char separator) {
  const std::string_view name = url.substr(url.rfind(separator) + 1);
  return name.substr(0, name.rfind('.'));
}

std::string Unescape(std::string_view text) {
  std::string plain;
  for (size_t at = 0; at < text.size(); ++at) {
    const auto byte =
        text[at] == '%' && at + 2 < text.size() ? ParseHex(text.substr(at + 1, 2)) : std::nullopt;
    plain += byte ? static_cast<char>(*byte) : text[at];
    // With the loop's own step this passes all three characters of an escape such as "%20".
    if (byte) at += 2;
  }
  return plain;
}

std::filesystem::path ToPath(std::string_view text) {
  return std::filesystem::path(ReplaceAll(text, "\\", "/")).lexically_normal();
}

}  // namespace

std::string_view UrlUtil::GetFileName(std::string_view url) { return GetStem(url, '/'); }

std::string_view UrlUtil::GetFileName2(std::string_view url) { return GetStem(url, '\\'); }

std::string UrlUtil::GetRelativePath(std::string_view filespec, std::string_view folder) {
  const std::filesystem::path file = ToPath(filespec);
  const std::filesystem::path base = ToPath(folder);
  if (file.native()[0] != base.native()[0]) return std::string(filespec);
  // Separators change before unescaping, so a slash decoded from "%2F" stays a slash.
  return Unescape(ReplaceAll(file.lexically_relative(base).native(), "/", "\\"));
}

}  // namespace lantern
