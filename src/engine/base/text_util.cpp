/*
 * Works on views wherever it can: splitting and trimming return parts of the caller's text, which
 * must outlive them, while case changes and replacing build new strings.
 */
#include "engine/base/text_util.h"

#include <algorithm>

namespace lantern {
namespace {

// Bytes outside the ASCII letters pass unchanged, which leaves multi-byte UTF-8 sequences intact
// whatever the locale.
char Lower(char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; }
char Upper(char letter) { return letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter; }

std::string Map(std::string_view text, char (*convert)(char)) {
  std::string result(text);
  std::ranges::transform(result, result.begin(), convert);
  return result;
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator, EmptyPieces empty) {
  return Split(text, std::string_view(&separator, 1), empty);
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator, EmptyPieces empty) {
  std::vector<std::string_view> pieces;
  while (true) {
    // An empty separator would be found at 0 each time and the loop would not end, so the text
    // stays one piece.
    const size_t end = separator.empty() ? text.npos : text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (empty == EmptyPieces::Keep || !piece.empty()) pieces.push_back(piece);
    // Tested after the piece is stored, so the text behind the last separator counts: "a,b," gives
    // "a", "b" and an empty piece.
    if (end == text.npos) return pieces;
    text.remove_prefix(end + separator.size());
  }
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    lines.push_back(text.substr(0, text.find_first_of("\r\n")));
    text.remove_prefix(lines.back().size());
    // Takes "\r\n" as one line end. "a\n\nb" gives "a", "" and "b", while "a\n" leaves nothing and
    // gives just "a".
    if (!text.empty()) text.remove_prefix(text.starts_with("\r\n") ? 2 : 1);
  }
  return lines;
}

std::string_view TrimStart(std::string_view text, std::string_view characters) {
  // If nothing but these characters is found the position is npos, and min turns it into the end
  // of the text.
  return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view TrimEnd(std::string_view text, std::string_view characters) {
  // Here npos + 1 wraps to 0, which gives an empty view when all is trimmed.
  return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view Trim(std::string_view text, std::string_view characters) {
  return TrimEnd(TrimStart(text, characters), characters);
}

std::string ToLower(std::string_view text) { return Map(text, &Lower); }

std::string ToUpper(std::string_view text) { return Map(text, &Upper); }

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
  return std::ranges::equal(left, right, {}, &Lower, &Lower);
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(text);
  std::string result;
  result.reserve(text.size());
  // The search goes on behind each match and does not look at inserted text, so a `to` that
  // contains `from` cannot loop. Replacing "aa" by "b" in "aaa" gives "ba".
  for (size_t at; (at = text.find(from)) != text.npos; text.remove_prefix(at + from.size())) {
    result.append(text.substr(0, at)).append(to);
  }
  result.append(text);
  return result;
}

}  // namespace lantern
