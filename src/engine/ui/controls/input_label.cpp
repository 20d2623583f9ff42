/*
 * Fits a text into a label and tells where its characters lie. Show lays out the whole text in
 * `_whole`, chooses the range from `_start` up to `_end` around the caret, and lays that part out
 * again in `_visible`. Questions about lines go to `_whole`; those about points and boxes go to
 * `_visible` and add or subtract `_start`. So Show has to run after a change of text, label or
 * size before the answers fit.
 */
#include "engine/ui/controls/input_label.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"
#include "engine/text/unicode.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

int LineCount(const TextGenerator& layout) { return static_cast<int>(layout.Lines().size()); }

int LineOf(const TextGenerator& layout, int position) {
  const auto lines = layout.Lines();
  // The line before the first one that starts after `position`: with starts 0, 5 and 9, position 5
  // gives index 1. An empty layout gives 0 too.
  const auto next = std::ranges::upper_bound(lines, position, {}, &LineInfo::firstCharacter);
  return std::max(0, static_cast<int>(next - lines.begin()) - 1);
}

int StartOf(const TextGenerator& layout, int line) { return layout.Lines()[line].firstCharacter; }

// The last position that the caret can have on the line.
int EndOf(const TextGenerator& layout, int line) {
  return line + 1 < LineCount(layout) ? StartOf(layout, line + 1) - 1 : layout.GetCharacterCount();
}

const CharacterInfo& CharacterAt(const TextGenerator& layout, int position) {
  // The count itself can be the index, so the layout has to hold an entry after the last
  // character, for a caret at the end.
  return layout.Characters()[Clamp(position, 0, layout.GetCharacterCount())];
}

float CursorX(const TextGenerator& layout, int position) { return CharacterAt(layout, position).cursor.x; }

int NearestOnLine(const TextGenerator& layout, int line, float x) {
  const int end = EndOf(layout, line);
  int position = StartOf(layout, line);
  for (; position < end; ++position) {
    const CharacterInfo& character = CharacterAt(layout, position);
    // The left half of a character gives the position before it, the right half the one after: at
    // x 10 and width 8, the border is 14.
    if (character.width > 0 && x < character.cursor.x + character.width / 2) break;
  }
  return position;
}

struct Window {
  int first;
  int last;
};

// The most of a row of `count` pieces that fits in `room`, moved as little as it takes to hold `needed`.
// `edge(i)` is where piece i starts.
Window Scroll(int count, int first, Window needed, float room, auto edge) {
  // With ten pieces of 10, room for 30, `first` 0 and only edge 5 needed, the result is 2 to 5.
  // The second loop fills room left free behind the last piece, as after a deletion. `first` never
  // passes the needed piece, even when that alone is too large.
  first = std::min(first, needed.first);
  while (first < needed.first && edge(needed.last) - edge(first) > room) ++first;
  while (first > 0 && edge(count) - edge(first - 1) <= room) --first;
  int last = needed.last;
  while (last < count && edge(last + 1) - edge(first) <= room) ++last;
  return {first, last};
}

}  // namespace

Text* InputLabel::GetText() const { return _label.Get(); }

void InputLabel::SetText(Text* label) {
  _label = label;
  _whole.Invalidate();
  _visible.Invalidate();
}

void InputLabel::Show(const std::u16string& text, int caret, bool multiLine) {
  // First, because these may run a script that shows another text. What the player types is never markup.
  if (_label) _label->SetSupportRichText(false);
  if (_label)
    _label->SetHorizontalOverflow(multiLine ? HorizontalOverflow::Wrap : HorizontalOverflow::Overflow);

  _length = static_cast<int>(text.size());
  _multiLine = multiLine;
  Text* label = GetText();
  // SetText drops the layouts of an earlier text; `_length` is already set for the answers that
  // fall back on it.
  if (!label || !label->GetRectTransform()) return SetText(label);

  const Vector2 size = label->GetRectTransform()->GetRect().Size();
  TextGenerationSettings settings = label->GetGenerationSettings(size);
  settings.generateOutOfBounds = true;
  _whole.Populate(ToUtf8(text), settings);

  const Vector2 room = size * label->GetPixelsPerUnit();
  if (LineCount(_whole) == 0 || !(room.x > 0 && room.y > 0)) {
    _start = 0;
    _end = _length;
  } else if (multiLine) {
    ScrollLines(text, caret, room.y);
  } else {
    ScrollCharacters(text, caret, room.x);
  }

  const std::string visible = ToUtf8(std::u16string_view(text).substr(_start, _end - _start));
  _visible.Populate(visible, settings);
  label->SetText(visible);
}

void InputLabel::ScrollCharacters(const std::u16string& text, int caret, float room) {
  const Window window =
      Scroll(_length, _start, {caret, caret}, room, [this](int i) { return CursorX(_whole, i); });
  // A surrogate pair is not cut: a start on its second half moves past it, an end there moves
  // before the first half. If both fall on the same half, the max keeps the range empty instead of
  // reversed.
  _start = window.first + IsLowSurrogate(text[window.first]);
  _end = std::max(_start, window.last - IsLowSurrogate(text[window.last]));
}

void InputLabel::ScrollLines(const std::u16string& text, int caret, float room) {
  const auto lines = _whole.Lines();
  const int count = LineCount(_whole);
  // Tops fall from line to line, so they are negated to rise. Tops 0 and -20 with height 20 give
  // edges 0, 20 and 40, the last being the bottom of the text.
  const auto edge = [&](int i) { return i < count ? -lines[i].top : lines.back().height - lines.back().top; };
  const int line = LineOf(_whole, caret);
  const Window window = Scroll(count, LineOf(_whole, _start), {line, line + 1}, room, edge);
  _start = StartOf(_whole, window.first);
  _end = window.last < count ? StartOf(_whole, window.last) : _length;
  // A line break left at the end would give the visible layout one more, empty line.
  if (window.last < count && _end > _start && text[_end - 1] == '\n') --_end;
}

float InputLabel::Measure(const std::u16string& text, int axis) const {
  if (!_label) return 0;
  return axis == 0 ? _label->MeasureWidth(ToUtf8(text)) : _label->MeasureHeight(ToUtf8(text));
}

int InputLabel::FindPosition(Vector2 screenPoint) const {
  if (!_label || LineCount(_visible) == 0) return _length;
  const RectTransform& element = *_label->GetRectTransform();
  const std::optional<Vector2> local = ScreenToLocalPoint(element, screenPoint, FindEventCamera(element));
  if (!local) return _length;

  const Rect& rect = element.GetRect();
  // Only the axis that scrolls counts. The result can be -1 or one past the length, so the caller
  // has to clamp it.
  if (_multiLine ? local->y > rect.Max().y : local->x < rect.x) return _start - 1;
  if (_multiLine ? local->y < rect.y : local->x > rect.Max().x) return _end + 1;

  const Vector2 point = *local * _label->GetPixelsPerUnit();
  int line = 0;
  while (line + 1 < LineCount(_visible) && point.y < _visible.Lines()[line + 1].top) ++line;
  return _start + NearestOnLine(_visible, line, point.x);
}

int InputLabel::FindLineStart(int position) const {
  return LineCount(_whole) == 0 ? 0 : StartOf(_whole, LineOf(_whole, position));
}

int InputLabel::FindLineEnd(int position) const {
  return LineCount(_whole) == 0 ? _length : EndOf(_whole, LineOf(_whole, position));
}

int InputLabel::FindOnNextLine(int position, int sign) const {
  const int line = LineOf(_whole, position) + sign;
  if (line < 0) return 0;
  if (line >= LineCount(_whole)) return _length;
  return NearestOnLine(_whole, line, CursorX(_whole, position));
}

Rect InputLabel::GetBox(int line, int from, int to) const {
  const LineInfo& info = _visible.Lines()[line];
  const float left = CursorX(_visible, from);
  // The right edge comes from the last character inside, since position `to` may already lie on
  // the next line.
  const float right = to > from ? CursorX(_visible, to - 1) + CharacterAt(_visible, to - 1).width : left;
  const float scale = 1 / _label->GetPixelsPerUnit();
  return Rect::FromCorners(Vector2(left, info.top - info.height) * scale, Vector2(right, info.top) * scale);
}

Rect InputLabel::GetCaretBox(int position, float width) const {
  if (!_label || LineCount(_visible) == 0) return {};
  position -= _start;
  Rect box = GetBox(LineOf(_visible, position), position, position);
  box.width = width;
  return box;
}

std::vector<Rect> InputLabel::GetSelectionBoxes(int start, int end) const {
  std::vector<Rect> boxes;
  for (int line = 0; _label && line < LineCount(_visible); ++line) {
    const int from = std::max(start - _start, StartOf(_visible, line));
    // One past the line's end takes in the character that ends it. With starts 0 and 5 and nine
    // characters, a range from 3 to 7 gives 3 to 5 and 5 to 7.
    const int to = std::min({end - _start, EndOf(_visible, line) + 1, _visible.GetCharacterCount()});
    if (from < to) boxes.push_back(GetBox(line, from, to));
  }
  return boxes;
}

}  // namespace lantern
