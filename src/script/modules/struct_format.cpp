/*
 * Reads a struct format from the front, one option at a time, and turns it into fields with size,
 * alignment and byte order. The options '<', '>' and '!' yield no field but change the state that
 * later numbers take on, so the order of options matters. Until a '!' comes the alignment limit is
 * 1, which leaves no gaps.
 */
#include "script/modules/struct_format.h"

#include <algorithm>
#include <bit>
#include <climits>

#include "engine/base/error.h"
#include "engine/base/number_text.h"

namespace lantern {
namespace {

constexpr size_t kMaxIntegerSize = 32;
constexpr size_t kMaxAlignment = 1024;

}  // namespace

std::optional<StructField> StructFormat::Next() {
  while (!_rest.empty()) {
    const char option = _rest.front();
    _rest.remove_prefix(1);
    if (option == '<' || option == '>') {
      _bigEndian = option == '>';
    } else if (option == '!') {
      _maxAlignment = ReadCount(alignof(double), 1, kMaxAlignment);
      if (!std::has_single_bit(_maxAlignment)) throw Error("alignment {} is not a power of 2", _maxAlignment);
    } else if (option != ' ') {
      return ReadField(option);
    }
  }
  return std::nullopt;
}

StructField StructFormat::ReadField(char option) {
  using enum StructField::Type;
  switch (option) {
    case 'b': return Number(Signed, 1);
    case 'B': return Number(Unsigned, 1);
    // The sizes of short, long and size_t are the platform's own, so such records can differ
    // between machines; 'i' and 'I' with a count keep their size.
    case 'h': return Number(Signed, sizeof(short));
    case 'H': return Number(Unsigned, sizeof(short));
    case 'l': return Number(Signed, sizeof(long));
    case 'L': return Number(Unsigned, sizeof(long));
    case 'T': return Number(Unsigned, sizeof(size_t));
    case 'i': return Number(Signed, ReadCount(sizeof(int), 1, kMaxIntegerSize));
    case 'I': return Number(Unsigned, ReadCount(sizeof(int), 1, kMaxIntegerSize));
    case 'f': return Number(Float, sizeof(float));
    case 'd': return Number(Double, sizeof(double));
    case 'x': return {Padding, 1, 1};
    case 'c': return {Characters, ReadCount(1, 0, INT_MAX), 1};
    case 's': return {ZeroEnded, 0, 1};
    default: throw Error("invalid format option '{}'", option);
  }
}

StructField StructFormat::Number(StructField::Type type, size_t size) const {
  // The size is rounded up to a power of two and then capped: 'i3' aligns to 4 after "!8", but to
  // 2 after "!2".
  return {type, size, std::min(std::bit_ceil(size), _maxAlignment), _bigEndian};
}

size_t StructFormat::ReadCount(size_t fallback, size_t min, size_t max) {
  const std::string_view digits = _rest.substr(0, _rest.find_first_not_of("0123456789"));
  if (digits.empty()) return fallback;
  _rest.remove_prefix(digits.size());
  // Digits that give no int64 count as LLONG_MAX, which is above each limit passed in, so they
  // meet the same error.
  const size_t count = ParseInt64(digits).value_or(LLONG_MAX);
  if (count < min || count > max)
    throw Error("size {} in the format is out of the limits {} to {}", digits, min, max);
  return count;
}

}  // namespace lantern
