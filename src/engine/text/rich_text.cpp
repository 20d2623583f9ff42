/*
 * Walks a text once and appends styled entries, with tags turned into state instead of visible
 * characters. Read tries ReadTag at each '<'; when that declines, the '<' is read as an ordinary
 * character. Apply changes the state and reports whether the tag was valid, and Styled stamps the
 * current state on each new entry. Colors and sizes are stacks while bold and italic are counters,
 * so tags of different kinds may close in any order.
 */
#include "engine/text/rich_text.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/text/unicode.h"

namespace lantern {
namespace {

using Role = StyledCharacter::Role;

// Bounds the search for a tag's end, so that a text full of '<' is still read in linear time.
constexpr size_t kLongestTag = 128;

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"black", 0x000000},   {"blue", 0x0000FF},   {"brown", 0xA52A2A}, {"cyan", 0x00FFFF},
    {"gray", 0x808080},    {"green", 0x008000},  {"grey", 0x808080},  {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"orange", 0xFFA500}, {"red", 0xFF0000},   {"purple", 0x800080},
    {"white", 0xFFFFFF},   {"yellow", 0xFFFF00}};

Color32 FromRgba(uint32_t bits) {
  return {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)};
}

// Names are matched in lower case only. The result is packed as RRGGBBAA: "red" becomes
// 0xFF0000FF, and "#FF8000" gets FF appended as its alpha.
std::optional<Color32> ReadColor(std::string_view value) {
  for (const auto& [name, rgb] : kNamedColors) {
    if (name == value) return FromRgba(rgb << 8 | 0xFF);
  }
  if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  uint32_t bits = 0;
  // The number must reach the end of the value, so "#12G456" is no color and its tag stays
  // visible.
  if (std::from_chars(value.begin() + 1, value.end(), bits, 16).ptr != value.end()) return std::nullopt;
  return FromRgba(value.size() == 7 ? bits << 8 | 0xFF : bits);
}

// The number that the value starts with, unless that is negative or absurd.
std::optional<float> ReadLength(std::string_view value) {
  // Stays at -1 when no number can be read, so the range test turns that away too, along with nan
  // and infinity. "12px" gives 12.
  float length = -1;
  std::from_chars(value.begin(), value.end(), length);
  return length >= 0 && length < 1e6f ? std::optional(length) : std::nullopt;
}

std::string_view Unquote(std::string_view value) {
  // Needs two characters, so that a lone quote is not taken for both the opening and the closing
  // one.
  const bool quoted = value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0];
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// The lead starts with a space, so it matches only at the start of an attribute. In "quad size=20
// width=0.5" the lead " size=" leaves "20 width=0.5", which reads as 20.
std::optional<float> ReadAttribute(std::string_view tag, std::string_view lead) {
  const size_t at = tag.find(lead);
  return at == std::string_view::npos ? std::nullopt : ReadLength(tag.substr(at + lead.size()));
}

template <class T>
bool Pop(std::vector<T>& stack) {
  if (stack.empty()) return false;
  stack.pop_back();
  return true;
}

// False when the value could not be read, which makes the whole tag plain text.
template <class T>
bool Push(std::vector<T>& stack, std::optional<T> value) {
  if (value) stack.push_back(*value);
  return value.has_value();
}

class StyleReader {
 public:
  StyleReader(Color color, FontStyle style, std::vector<StyledCharacter>& characters)
      : _baseColor(Color32::From(color)), _baseStyle(style), _characters(characters) {}

  void Read(std::string_view text, bool readTags) {
    for (size_t offset = 0; offset < text.size();) {
      if (readTags && text[offset] == '<' && ReadTag(text, offset)) continue;
      const char32_t code = NextCodePoint(text, offset);
      _characters.push_back(Styled(code, Role::Text));
      // A character past 0xFFFF takes two UTF-16 units, so a hidden entry follows it to keep
      // indices in step.
      if (code > 0xFFFF) _characters.push_back(Styled(0, Role::Hidden));
    }
  }

 private:
  StyledCharacter Styled(char32_t code, Role role) const {
    StyledCharacter character{code, role, _baseColor, _baseStyle};
    if (!_colors.empty()) {
      character.color = _colors.back();
      // Multiplies the two alphas, so fading the whole text fades tagged parts as well: 128 * 128
      // / 255 = 64.
      character.color.a = static_cast<uint8_t>(character.color.a * _baseColor.a / 255);
    }
    // Tags only add to the base style; a text that is bold as a whole stays bold after "</b>".
    if (_boldDepth > 0) character.style = character.style | FontStyle::Bold;
    if (_italicDepth > 0) character.style = character.style | FontStyle::Italic;
    if (!_sizes.empty()) character.size = _sizes.back();
    return character;
  }

  // Moves `offset` past the tag that starts there, if one does.
  bool ReadTag(std::string_view text, size_t& offset) {
    const std::string_view rest = text.substr(offset + 1, kLongestTag);
    const size_t length = rest.find_first_of("<>");
    // Another '<' before the '>' means that no tag starts here: in "<<b>" the first '<' is text
    // and the second opens the tag.
    if (length == std::string_view::npos || rest[length] != '>') return false;
    const std::string_view tag = rest.substr(0, length);
    const bool isQuad = tag == "quad" || tag.starts_with("quad ") || tag == "quad/";
    // Apply leaves the state alone whenever it returns false, so a declined tag has no effect on
    // what follows.
    if (!isQuad && !Apply(tag)) return false;

    _characters.push_back(isQuad ? ReadQuad(tag) : Styled(0, Role::Hidden));
    // One entry stands for '<' and these for the name and '>': "<b>" gives 1 + 1 + 1 = 3 hidden
    // entries, and the offset moves by 1 + 2 = 3 bytes.
    _characters.insert(_characters.end(), Utf16Length(tag) + 1, Styled(0, Role::Hidden));
    offset += length + 2;
    return true;
  }

  StyledCharacter ReadQuad(std::string_view tag) const {
    StyledCharacter box = Styled(0, Role::Box);
    // Without a size of its own the box takes that of the enclosing size tag, or 0 if there is
    // none.
    box.size = ReadAttribute(tag, " size=").value_or(box.size);
    box.boxRatio = ReadAttribute(tag, " width=").value_or(1);
    return box;
  }

  bool Apply(std::string_view tag) {
    if (tag == "b") return ++_boldDepth;
    if (tag == "i") return ++_italicDepth;
    // A closing tag with nothing open is false and shows as text. Since depths are counted, the y
    // in "<b><b>x</b>y</b>" is still bold.
    if (tag == "/b") return _boldDepth > 0 && _boldDepth--;
    if (tag == "/i") return _italicDepth > 0 && _italicDepth--;
    if (tag == "/color") return Pop(_colors);
    if (tag == "/size") return Pop(_sizes);
    if (tag.starts_with("color=")) return Push(_colors, ReadColor(Unquote(tag.substr(tag.find('=') + 1))));
    if (tag.starts_with("size=")) return Push(_sizes, ReadLength(Unquote(tag.substr(tag.find('=') + 1))));
    return false;
  }

  const Color32 _baseColor;
  const FontStyle _baseStyle;
  std::vector<StyledCharacter>& _characters;
  std::vector<Color32> _colors;
  std::vector<float> _sizes;
  int _boldDepth = 0;
  int _italicDepth = 0;
};

}  // namespace

void ReadStyledText(std::string_view text, bool readTags, Color color, FontStyle style,
                    std::vector<StyledCharacter>& characters) {
  characters.clear();
  StyleReader(color, style, characters).Read(text, readTags);
}

}  // namespace lantern
