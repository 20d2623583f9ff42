/*
 * Consumes a view of the input from the front, so pieces point into the caller's bytes and must
 * not outlive them.
 */
#include "support/fuzz_input.h"

#include <algorithm>
#include <utility>

namespace lantern::fuzz {

uint8_t FuzzInput::Byte() {
  if (_rest.empty()) return 0;
  const auto byte = static_cast<uint8_t>(_rest.front());
  _rest.remove_prefix(1);
  return byte;
}

uint16_t FuzzInput::Short() {
  const uint16_t low = Byte();
  // The low byte is read in its own statement to fix the order: 0x34, 0x12 gives 0x1234.
  return static_cast<uint16_t>(low | Byte() << 8);
}

std::string_view FuzzInput::ShortPiece() {
  // A length byte of 200 with 5 bytes left gives those 5.
  const size_t size = std::min<size_t>(Byte(), _rest.size());
  const std::string_view piece = _rest.substr(0, size);
  _rest.remove_prefix(size);
  return piece;
}

std::string_view FuzzInput::PieceUntil(std::string_view separator) {
  const size_t end = _rest.find(separator);
  if (end == std::string_view::npos) return Rest();
  const std::string_view piece = _rest.substr(0, end);
  _rest.remove_prefix(end + separator.size());
  return piece;
}

std::vector<std::string> SplitParts(std::string_view bytes, size_t count) {
  FuzzInput input(bytes);
  std::vector<std::string> parts;
  // With a count of 3, two parts parted once come back with an empty third.
  for (size_t i = 0; i + 1 < count; ++i) parts.emplace_back(input.PieceUntil(kPartSeparator));
  parts.emplace_back(input.Rest());
  return parts;
}

}  // namespace lantern::fuzz
