// The visible side of an input field: the part of its text that fits the label, and where its characters lie.
#pragma once

#include <string>
#include <vector>

#include "engine/text/text_generator.h"

namespace lantern {

class Text;

// Positions count the 16-bit units of the whole text that was last shown. Boxes are in the label's space.
// Everything works without a label too: the text then has one line and no extent.
class InputLabel {
 public:
  Text* GetText() const;
  void SetText(Text* label);

  // Gives the label as much of the text as it has room for, scrolled no further than it takes to show
  // `caret`.
  void Show(const std::u16string& text, int caret, bool multiLine);
  // The room that a text would take along an axis.
  float Measure(const std::u16string& text, int axis) const;

  // A point beyond the label gives the position just beyond what it shows, so that a drag scrolls.
  int FindPosition(Vector2 screenPoint) const;
  int FindLineStart(int position) const;
  int FindLineEnd(int position) const;
  // The position above (-1) or below (1); beyond the first or last line, that end of the text.
  int FindOnNextLine(int position, int sign) const;

  Rect GetCaretBox(int position, float width) const;
  // One box for each line that shows a part of the range.
  std::vector<Rect> GetSelectionBoxes(int start, int end) const;

 private:
  void ScrollCharacters(const std::u16string& text, int caret, float room);
  void ScrollLines(const std::u16string& text, int caret, float room);
  // From one position to another on the same line of the visible part, counted from its start.
  Rect GetBox(int line, int from, int to) const;

  Handle<Text> _label;
  TextGenerator _whole;
  TextGenerator _visible;
  int _length = 0;
  int _start = 0;  // of the visible part
  int _end = 0;
  bool _multiLine = false;
};

}  // namespace lantern
