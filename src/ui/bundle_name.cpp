#include "ui/bundle_name.h"

#include <cctype>

namespace lantern {
namespace {

constexpr std::string_view kSuffix = ".kui";

// Whatever lies beyond ASCII counts as a letter.
bool IsWordByte(unsigned char byte) { return std::isalnum(byte) || byte == '_' || byte >= 0x80; }

}  // namespace

std::string_view FindBundleWord(std::string_view path) {
  for (size_t end = path.find(kSuffix); end != std::string_view::npos; end = path.find(kSuffix, end + 1)) {
    size_t start = end;
    while (start > 0 && IsWordByte(path[start - 1])) --start;
    if (start < end) return path.substr(start, end - start);
  }
  return {};
}

}  // namespace lantern
