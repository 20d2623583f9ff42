// A text with a selection, and the edits that typing makes to it. It knows nothing of keys or of drawing.
#pragma once

#include <algorithm>
#include <string>

#include "engine/ui/controls/input_rules.h"

namespace lantern {

// Positions and the limit count 16-bit units. The anchor is the selection's fixed end, and the focus is the
// caret.
class TextEditor {
 public:
  const std::u16string& GetText() const { return _text; }
  // Takes what the rules and the limit let through, and keeps the selection within it.
  void SetText(std::u16string_view text);
  // Puts back an earlier text as it was, whatever the rules have become since.
  void Restore(std::u16string text);

  int GetLength() const { return static_cast<int>(_text.size()); }
  int GetAnchor() const { return _anchor; }
  int GetFocus() const { return _focus; }
  int GetSelectionStart() const { return std::min(_anchor, _focus); }
  int GetSelectionEnd() const { return std::max(_anchor, _focus); }
  bool HasSelection() const { return _anchor != _focus; }
  std::u16string GetSelectedText() const;
  // Both keep the positions within the text.
  void Select(int anchor, int focus);
  void MoveCaret(int position, bool extendSelection) {
    Select(extendSelection ? _anchor : position, position);
  }

  // The position one character, or one word, from the caret. `sign` is -1 for backwards, or 1.
  int FindCharacter(int sign) const;
  int FindWord(int sign) const;

  // Replaces the selection with what the rules and the limit let through. When that is nothing, the selection
  // stays.
  void Type(std::u16string_view typed);
  void EraseSelection();

  InputRules rules;
  int limit = 0;  // none when 0 or less

 private:
  // Returns the position after what it inserted.
  size_t Insert(std::u16string& text, size_t position, std::u16string_view typed) const;

  std::u16string _text;
  int _anchor = 0;
  int _focus = 0;
};

}  // namespace lantern
