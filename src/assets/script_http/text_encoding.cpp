#include "assets/script_http/text_encoding.h"

#include <cerrno>

#include <iconv.h>

#include "engine/base/error.h"
#include "engine/base/scope_exit.h"
#include "engine/base/text_util.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

// iconv would put a byte-order mark before the first three, and takes "gb2312" in its narrow, old sense.
std::string ToIconvName(std::string_view encodingName) {
  const std::string name = ToLower(encodingName);
  if (name == "utf-16" || name == "unicode") return "utf-16le";
  if (name == "utf-32") return "utf-32le";
  return name == "gb2312" ? "gbk" : name;
}

// Converts up to the first character that the encoding lacks, and returns how many bytes that took. Without
// any input, it returns the encoding to its initial state.
size_t Convert(iconv_t converter, std::string_view input, std::string& output) {
  char* next = const_cast<char*>(input.data());
  size_t left = input.size();
  bool isChunkFull = true;
  while (isChunkFull) {
    char chunk[4096];
    char* end = chunk;
    size_t room = sizeof chunk;
    isChunkFull = iconv(converter, &next, &left, &end, &room) == size_t(-1) && errno == E2BIG;
    output.append(chunk, end);
  }
  return input.size() - left;
}

}  // namespace

std::string EncodeText(std::string_view utf8, std::string_view encodingName) {
  if (EqualsIgnoringCase(encodingName, "utf-8")) return std::string(utf8);
  const iconv_t invalid = reinterpret_cast<iconv_t>(-1);
  const iconv_t converter =
      encodingName.empty() ? invalid : iconv_open(ToIconvName(encodingName).c_str(), "utf-8");
  if (converter == invalid) throw Error("'{}' is not a supported encoding name", encodingName);
  const ScopeExit release([converter] { iconv_close(converter); });

  std::string encoded;
  size_t offset = Convert(converter, utf8, encoded);
  while (offset < utf8.size()) {
    NextCodePoint(utf8, offset);
    Convert(converter, "?", encoded);
    offset += Convert(converter, utf8.substr(offset), encoded);
  }
  Convert(converter, {}, encoded);
  return encoded;
}

}  // namespace lantern
