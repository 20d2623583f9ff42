// Reads a fuzzer's bytes as the choices and pieces of one case, so that a small change of the bytes is a
// small change of the case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lantern::fuzz {

// Past the end, every read gives zero or an empty piece, so each input is a whole case.
class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : _rest(reinterpret_cast<const char*>(data), size) {}
  explicit FuzzInput(std::string_view bytes) : _rest(bytes) {}

  bool Empty() const { return _rest.empty(); }
  uint8_t Byte();
  // Below `count`, which must not be 0.
  size_t Choose(size_t count) { return Byte() % count; }
  uint16_t Short();
  // One byte of length, then at most that many bytes.
  std::string_view ShortPiece();
  // Up to the next `separator`, or the rest; the separator is consumed.
  std::string_view PieceUntil(std::string_view separator);
  std::string_view Rest() { return std::exchange(_rest, {}); }

 private:
  std::string_view _rest;
};

// The separator of the parts of a case that has several files, chosen to read well in a seed file.
inline constexpr std::string_view kPartSeparator = "\n=====\n";

// Exactly `count` parts, the missing ones empty and the rest of the input in the last.
std::vector<std::string> SplitParts(std::string_view bytes, size_t count);

}  // namespace lantern::fuzz
