// Conversions between UTF-8, UTF-16 and code points. None fails: what is invalid becomes U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

std::string ToValidUtf8(std::string_view bytes);

std::u16string ToUtf16(std::string_view utf8);
std::u32string ToCodePoints(std::string_view utf8);
std::string ToUtf8(std::u16string_view utf16);
std::string ToUtf8(std::u32string_view codePoints);

// Reads the character that starts at `offset`, which must lie inside the text, and moves `offset` past it.
char32_t NextCodePoint(std::string_view utf8, size_t& offset);
char32_t NextCodePoint(std::u16string_view utf16, size_t& offset);
void AppendUtf8(std::string& text, char32_t codePoint);

// The length in 16-bit units.
size_t Utf16Length(std::string_view utf8);

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A text file's content as UTF-8. A byte-order mark is dropped, and may name UTF-16 or UTF-32 of either
// order.
std::string DecodeTextFile(std::string_view bytes);

}  // namespace lantern
