/*
 * Edits UTF-16 text around a selection. SetText and Type both pass their input through Insert,
 * which applies the rules and the limit, while Restore bypasses them. Every change of text ends in
 * Select, directly or through MoveCaret, so the anchor and the focus stay within the new length.
 */
#include "engine/ui/controls/text_editor.h"

#include "engine/math/scalar.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

bool SeparatesWords(char16_t unit) {
  return std::u16string_view(u" \t\n.,，。").find(unit) != std::u16string_view::npos;
}

}  // namespace

void TextEditor::SetText(std::u16string_view text) {
  std::u16string accepted;
  Insert(accepted, 0, text);
  _text = std::move(accepted);
  Select(_anchor, _focus);
}

void TextEditor::Restore(std::u16string text) {
  _text = std::move(text);
  Select(_anchor, _focus);
}

std::u16string TextEditor::GetSelectedText() const {
  return _text.substr(GetSelectionStart(), GetSelectionEnd() - GetSelectionStart());
}

void TextEditor::Select(int anchor, int focus) {
  _anchor = Clamp(anchor, 0, GetLength());
  _focus = Clamp(focus, 0, GetLength());
}

int TextEditor::FindCharacter(int sign) const {
  const int position = Clamp(_focus + sign, 0, GetLength());
  // With the caret before a surrogate pair, one step forwards lands inside it at 1 and is pushed
  // on to 2. At the end of the text, the index reads the string's terminating zero, which is no
  // low surrogate.
  const bool splitsPair =
      position > 0 && IsHighSurrogate(_text[position - 1]) && IsLowSurrogate(_text[position]);
  return splitsPair ? position + sign : position;
}

int TextEditor::FindWord(int sign) const {
  const int end = sign < 0 ? 0 : GetLength();
  const auto nextSeparates = [&](int position) {
    return SeparatesWords(_text[sign < 0 ? position - 1 : position]);
  };
  // Skips separators first and then the word: in "ab, cd", going forwards from 2 passes the comma
  // and the space to 4 and stops at 6.
  int position = _focus;
  while (position != end && nextSeparates(position)) position += sign;
  while (position != end && !nextSeparates(position)) position += sign;
  return position;
}

void TextEditor::Type(std::u16string_view typed) {
  const size_t start = GetSelectionStart();
  // The selection is cut out before the limit is checked, so a full text can still have a part
  // replaced.
  std::u16string edited = _text.substr(0, start) + _text.substr(GetSelectionEnd());
  const size_t end = Insert(edited, start, typed);
  if (end == start) return;
  _text = std::move(edited);
  MoveCaret(static_cast<int>(end), false);
}

void TextEditor::EraseSelection() {
  const int start = GetSelectionStart();
  _text.erase(start, GetSelectionEnd() - start);
  MoveCaret(start, false);
}

size_t TextEditor::Insert(std::u16string& text, size_t position, std::u16string_view typed) const {
  for (size_t offset = 0; offset < typed.size();) {
    const std::optional<char32_t> accepted = rules.Validate(text, position, NextCodePoint(typed, offset));
    if (!accepted) continue;
    const std::u16string units = ToUtf16(ToUtf8(std::u32string(1, *accepted)));
    // Stops at the first character that does not fit, so a surrogate pair is never cut in half to
    // fill one last unit.
    if (limit > 0 && text.size() + units.size() > static_cast<size_t>(limit)) break;
    text.insert(position, units);
    position += units.size();
  }
  return position;
}

}  // namespace lantern
