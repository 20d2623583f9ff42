/*
 * Converts text between UTF-8, UTF-16 and UTF-32 one code point at a time. The NextCodePoint
 * overloads read a character and move the offset past it, AppendUtf8 writes one, and most
 * conversions loop over these. The unchecked library calls rely on input that was validated or
 * repaired just before.
 */
#include "engine/text/unicode.h"

#include <algorithm>
#include <iterator>

#include <utf8/unchecked.h>

namespace lantern {
namespace {

using namespace std::string_view_literals;

constexpr char32_t kFirstPairedCodePoint = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes a sequence that starts with this one should have.
size_t PromisedLength(unsigned char lead) {
  // Continuation bytes start nothing, 0xC0 and 0xC1 would start only overlong forms, and leads
  // above 0xF4 would pass U+10FFFF, so each of these stands alone.
  return lead < 0xC2 || lead > 0xF4 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

template <class Unit>
std::string DecodeUnits(std::string_view bytes, bool bigEndian) {
  std::basic_string<Unit> units(bytes.size() / sizeof(Unit), 0);
  for (size_t i = 0; i < units.size() * sizeof(Unit); ++i) {
    // For big-endian char16_t, the bytes 30 42 get places 1 and 0, which makes 0x3042.
    const size_t place = bigEndian ? sizeof(Unit) - 1 - i % sizeof(Unit) : i % sizeof(Unit);
    units[i / sizeof(Unit)] |= static_cast<Unit>(static_cast<unsigned char>(bytes[i])) << 8 * place;
  }
  if (bytes.size() % sizeof(Unit)) units += static_cast<Unit>(kReplacementCharacter);
  return ToUtf8(units);
}

}  // namespace

char32_t NextCodePoint(std::string_view utf8, size_t& offset) {
  const char* start = utf8.data() + offset;
  const size_t promised = std::min(PromisedLength(*start), utf8.size() - offset);
  // Stops at the first byte that does not continue the sequence, so a broken character swallows
  // nothing of the next: E3 81 41 gives one U+FFFD, then the A. At least one byte is consumed,
  // which lets the callers' loops end.
  const char* end = std::find_if_not(start + 1, start + promised, &IsContinuation);
  offset += end - start;
  return utf8::is_valid(start, end) ? utf8::unchecked::next(start) : kReplacementCharacter;
}

char32_t NextCodePoint(std::u16string_view utf16, size_t& offset) {
  const char32_t unit = utf16[offset++];
  // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. An unpaired high surrogate consumes only
  // itself.
  if (IsHighSurrogate(unit) && offset < utf16.size() && IsLowSurrogate(utf16[offset])) {
    return kFirstPairedCodePoint + ((unit & 0x3FF) << 10) + (utf16[offset++] & 0x3FF);
  }
  return IsHighSurrogate(unit) || IsLowSurrogate(unit) ? kReplacementCharacter : unit;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  const bool valid = codePoint <= kLastCodePoint && !IsHighSurrogate(codePoint) && !IsLowSurrogate(codePoint);
  utf8::unchecked::append(valid ? codePoint : kReplacementCharacter, std::back_inserter(text));
}

std::string ToValidUtf8(std::string_view bytes) {
  return utf8::is_valid(bytes.begin(), bytes.end()) ? std::string(bytes) : ToUtf8(ToCodePoints(bytes));
}

std::u16string ToUtf16(std::string_view utf8) {
  const std::string valid = ToValidUtf8(utf8);
  std::u16string units;
  utf8::unchecked::utf8to16(valid.begin(), valid.end(), std::back_inserter(units));
  return units;
}

std::u32string ToCodePoints(std::string_view utf8) {
  std::u32string codePoints;
  for (size_t offset = 0; offset < utf8.size();) codePoints += NextCodePoint(utf8, offset);
  return codePoints;
}

std::string ToUtf8(std::u16string_view utf16) {
  std::string text;
  for (size_t offset = 0; offset < utf16.size();) AppendUtf8(text, NextCodePoint(utf16, offset));
  return text;
}

std::string ToUtf8(std::u32string_view codePoints) {
  std::string text;
  for (const char32_t codePoint : codePoints) AppendUtf8(text, codePoint);
  return text;
}

size_t Utf16Length(std::string_view utf8) {
  size_t length = 0;
  // An invalid sequence counts as 1, like its U+FFFD in ToUtf16.
  for (size_t offset = 0; offset < utf8.size();)
    length += NextCodePoint(utf8, offset) < kFirstPairedCodePoint ? 1 : 2;
  return length;
}

std::string DecodeTextFile(std::string_view bytes) {
  // Comes before the UTF-16 test because this mark begins with FF FE too. The sv suffix keeps the
  // zero bytes, at which a plain literal would end.
  if (bytes.starts_with("\xFF\xFE\0\0"sv)) return DecodeUnits<char32_t>(bytes.substr(4), false);
  if (bytes.starts_with("\0\0\xFE\xFF"sv)) return DecodeUnits<char32_t>(bytes.substr(4), true);
  if (bytes.starts_with("\xFF\xFE")) return DecodeUnits<char16_t>(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUnits<char16_t>(bytes.substr(2), true);
  return ToValidUtf8(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
}

}  // namespace lantern
