/*
 * Decides which typed characters an input field takes. WithPreset turns a content type into a set
 * of rules, and Validate applies a set to one character at a time: control characters are sorted
 * out first, then the check that `validation` names looks at the text around the entry through a
 * Place. Nothing is stored, so the caller inserts the returned character itself.
 */
#include "engine/ui/controls/input_rules.h"

namespace lantern {
namespace {

// This is 32, so 'a' (97) less it gives 'A' (65). It holds for the plain Latin letters alone,
// hence the tests before each use.
constexpr char32_t kCaseDistance = 'a' - 'A';

// The characters around the place where one is entered; 0 beyond either end.
struct Place {
  std::u16string_view text;
  size_t position;

  char16_t Before() const { return position > 0 ? text[position - 1] : 0; }
  char16_t After() const { return position < text.size() ? text[position] : 0; }
  bool Adjoins(char16_t character) const { return Before() == character || After() == character; }
  bool TextHas(char16_t character) const { return text.find(character) != text.npos; }
};

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsLower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool IsAlphanumeric(char32_t c) { return IsDigit(c) || IsLower(c) || IsUpper(c); }

// Latin letters with marks, the other alphabets, kana, Chinese characters and hangul.
bool IsForeignLetter(char32_t c) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which stand among the accented
  // letters.
  return (c >= 0xC0 && c < 0x2000 && c != 0xD7 && c != 0xF7) || (c >= 0x3041 && c < 0x3100) ||
         (c >= 0x3400 && c < 0xD7A4) || (c >= 0x20000 && c < 0x32000);
}

bool FitsNumber(Place place, char32_t c, bool allowsPoint) {
  // Nothing goes in front of a leading minus: "-5" refuses a digit at 0, while "5" takes a minus
  // there.
  if (place.position == 0 && place.After() == '-') return false;
  return IsDigit(c) || (c == '-' && place.position == 0) || (c == '.' && allowsPoint && !place.TextHas('.'));
}

bool FitsEmailAddress(Place place, char32_t c) {
  if (c == '@') return !place.TextHas('@');
  if (c == '.') return !place.Adjoins('.');
  return IsAlphanumeric(c) ||
         std::u32string_view(U"!#$%&'*+-/=?^_`{|}~").find(c) != std::u32string_view::npos;
}

std::optional<char32_t> FitToName(Place place, char32_t c) {
  const bool startsWord = place.position == 0 || place.Before() == ' ';
  if (IsLower(c)) return startsWord ? c - kCaseDistance : c;
  // After "O'" a 'B' stays as typed, and so does a 'b'; after "Mc" a 'D' becomes 'd'.
  if (IsUpper(c)) return startsWord || place.Before() == '\'' ? c : c + kCaseDistance;
  if (IsForeignLetter(c)) return c;

  // Both sides are tested, so a space cannot enter next to another space or an apostrophe from
  // either direction.
  const bool followsLetter = place.position > 0 && !place.Adjoins(' ') && !place.Adjoins('\'');
  if (followsLetter && (c == ' ' || (c == '\'' && !place.TextHas('\'')))) return c;
  return std::nullopt;
}

}  // namespace

InputRules InputRules::WithPreset(ContentType content) const {
  using enum KeyboardType;
  using Check = CharacterValidation;
  constexpr LineType kOneLine = LineType::SingleLine;
  constexpr InputType kPlain = InputType::Standard;
  switch (content) {
    // The first two types keep the line type they are given and the other presets force a single
    // line; Custom reaches the default and changes nothing.
    case ContentType::Standard: return {lineType, kPlain, Default, Check::None};
    case ContentType::Autocorrected: return {lineType, InputType::AutoCorrect, Default, Check::None};
    case ContentType::IntegerNumber: return {kOneLine, kPlain, NumberPad, Check::Integer};
    case ContentType::DecimalNumber: return {kOneLine, kPlain, NumbersAndPunctuation, Check::Decimal};
    case ContentType::Alphanumeric: return {kOneLine, kPlain, AsciiCapable, Check::Alphanumeric};
    case ContentType::Name: return {kOneLine, kPlain, Default, Check::Name};
    case ContentType::EmailAddress: return {kOneLine, kPlain, EmailAddress, Check::EmailAddress};
    case ContentType::Password: return {kOneLine, InputType::Password, Default, Check::None};
    case ContentType::Pin: return {kOneLine, InputType::Password, NumberPad, Check::Integer};
    default: return *this;
  }
}

std::optional<char32_t> InputRules::Validate(std::u16string_view text, size_t position,
                                             char32_t typed) const {
  const auto keepIf = [typed](bool fits) { return fits ? std::optional(typed) : std::nullopt; };
  const bool isControl = typed < ' ' || typed == 0x7F;
  // A line break or tab that passes here still meets the check below, so a multi-line field with
  // the Integer check refuses it.
  if (isControl && !(IsMultiLine() && (typed == '\n' || typed == '\t'))) return std::nullopt;

  const Place place{text, position};
  switch (validation) {
    case CharacterValidation::Integer: return keepIf(FitsNumber(place, typed, false));
    case CharacterValidation::Decimal: return keepIf(FitsNumber(place, typed, true));
    case CharacterValidation::Alphanumeric: return keepIf(IsAlphanumeric(typed));
    case CharacterValidation::Name: return FitToName(place, typed);
    case CharacterValidation::EmailAddress: return keepIf(FitsEmailAddress(place, typed));
    default: return typed;
  }
}

}  // namespace lantern
