// Splitting, trimming and replacing in UTF-8 text. Case and blanks are those of ASCII.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lantern {

enum class EmptyPieces { Keep, Drop };

// The pieces point into `text`. With Keep, an empty text is one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator,
                                    EmptyPieces empty = EmptyPieces::Keep);
std::vector<std::string_view> Split(std::string_view text, std::string_view separator,
                                    EmptyPieces empty = EmptyPieces::Keep);
// Lines end with "\n", "\r\n" or "\r". No empty line follows the last line end.
std::vector<std::string_view> SplitLines(std::string_view text);

inline constexpr std::string_view kBlanks = " \t\n\v\f\r";

std::string_view TrimStart(std::string_view text, std::string_view characters = kBlanks);
std::string_view TrimEnd(std::string_view text, std::string_view characters = kBlanks);
std::string_view Trim(std::string_view text, std::string_view characters = kBlanks);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view left, std::string_view right);

// An empty `from` replaces nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace lantern
