// What an input field accepts, and the presets that its content types stand for.
#pragma once

#include <optional>
#include <string_view>

namespace lantern {

enum class ContentType {
  Standard,
  Autocorrected,
  IntegerNumber,
  DecimalNumber,
  Alphanumeric,
  Name,
  EmailAddress,
  Password,
  Pin,
  Custom
};
enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
enum class InputType { Standard, AutoCorrect, Password };
enum class KeyboardType {
  Default,
  AsciiCapable,
  NumbersAndPunctuation,
  Url,
  NumberPad,
  PhonePad,
  NamePhonePad,
  EmailAddress,
  ConsoleAccount,
  Social,
  Search
};
enum class CharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };

struct InputRules {
  bool IsMultiLine() const {
    return lineType == LineType::MultiLineSubmit || lineType == LineType::MultiLineNewline;
  }
  // These rules with what the content type fixes written over them.
  InputRules WithPreset(ContentType content) const;
  // The character to put at `position` of `text` when `typed` is entered there, or nothing when it is
  // refused.
  std::optional<char32_t> Validate(std::u16string_view text, size_t position, char32_t typed) const;
  bool operator==(const InputRules&) const = default;

  LineType lineType = LineType::SingleLine;
  InputType inputType = InputType::Standard;
  KeyboardType keyboardType = KeyboardType::Default;  // only stored: there is no on-screen keyboard here
  CharacterValidation validation = CharacterValidation::None;
};

}  // namespace lantern
