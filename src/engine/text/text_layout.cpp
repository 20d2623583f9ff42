#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include <linebreak.h>

#include "engine/base/content_limits.h"

namespace lantern {
namespace {

using Role = StyledCharacter::Role;

// A rectangle that was sized to a text holds it, whatever rounding did on the way.
constexpr float kTolerance = 0.05f;
constexpr int kSpacesInTab = 4;
// A box breaks as a Chinese character does.
constexpr char32_t kBoxStandIn = U'口';
// The line-breaking library ends its input at U+FFFF. A noncharacter breaks as an unknown character does.
constexpr char32_t kEndOfBreakInput = 0xFFFF;
constexpr char32_t kUnknownStandIn = 0xFFFD;
// Far beyond any text that is shown, and short enough that laying it out never stalls a frame.
constexpr size_t kLongestText = 256 * 1024;
// Marks stack on the character before them without moving the pen. No script stacks this many on one; the
// rest are folded, so that a short text cannot pile a glyph of every two bytes onto one place.
constexpr int kMostMarks = 16;
constexpr std::u32string_view kClosingMarks = U"，。、；：！？）》」』】”’,.;:!?)";

bool IsShown(const StyledCharacter& character) {
  return character.role != Role::Hidden && character.role != Role::Folded;
}

bool IsLineFeed(const StyledCharacter& character) { return character.code == U'\n'; }

bool IsBreakingSpace(const StyledCharacter& character) {
  return character.code == U' ' || character.code == U'\t' || character.code == U'\u3000';
}

// Controls, joiners, direction marks, variation selectors and the byte-order mark.
bool IsZeroWidth(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

}  // namespace

bool TextLayout::HasGlyph(const StyledCharacter& character) {
  return character.role == Role::Text && !IsZeroWidth(character.code);
}

void TextLayout::Arrange(std::string_view text, const TextGenerationSettings& settings) {
  if (text.size() > kLongestText) {
    ContentLimits::Report(fmt::format("A text is laid out up to its first {} bytes", kLongestText));
    // At the start of a character, so that the cut leaves no broken one behind.
    size_t end = kLongestText;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text = text.substr(0, end);
  }
  _settings = settings;
  _font = &*settings.font;
  _scale = settings.GetScale();
  ReadStyledText(text, settings.richText, settings.color, settings.fontStyle, _characters);
  FoldMarks();
  _mayStartLine.clear();
  const int fontSize = settings.fontSize > 0 ? settings.fontSize : _font->GetFontSize();
  ArrangeAt(settings.resizeTextForBestFit && _font->IsDynamic() ? FindBestFit() : fontSize);
}

// A mark is a character with a glyph and no advance at any size.
void TextLayout::FoldMarks() {
  int stacked = 0;
  bool folded = false;
  for (StyledCharacter& character : _characters) {
    if (!IsShown(character)) continue;
    const bool isMark =
        HasGlyph(character) && _font->GetAdvance(character.code, Font::kMaxSize, FontStyle::Normal) == 0;
    stacked = isMark ? stacked + 1 : 0;
    if (stacked > kMostMarks) {
      character.role = Role::Folded;
      folded = true;
    }
  }
  if (folded) ContentLimits::Report(fmt::format("A character is drawn with its first {} marks", kMostMarks));
}

int TextLayout::FindBestFit() {
  const Vector2 extents = GetExtents();
  const auto fits = [&](int axis) {
    return !(extents[axis] > 0) || GetSize()[axis] <= extents[axis] + kTolerance;
  };
  int low = Clamp(_settings.resizeTextMinSize, 1, Font::kMaxSize);
  int high = std::min(_settings.resizeTextMaxSize, Font::kMaxSize);
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    ArrangeAt(middle);
    if (fits(0) && fits(1)) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

void TextLayout::ArrangeAt(int fontSize) {
  _fontSize = fontSize;
  _cells.clear();
  for (const StyledCharacter& character : _characters) _cells.push_back(Measure(character));

  _lines.clear();
  size_t first = 0;
  do {
    const size_t end = FindLineEnd(first);
    AddLine(std::exchange(first, end), end);
  } while (first < _characters.size());
  if (first > 0 && IsLineFeed(_characters.back())) AddLine(first, first);
}

// A size of 0 stands for the text's own.
int TextLayout::ToPixelSize(float size) const {
  if (!_font->IsDynamic()) return _font->GetFontSize();
  const float units = size > 0 ? size : static_cast<float>(_fontSize);
  return Clamp(Saturate(units * _scale + 0.5f), 1, Font::kMaxSize);
}

TextLayout::Cell TextLayout::Measure(const StyledCharacter& character) const {
  Cell cell{.size = ToPixelSize(character.size)};
  if (character.role == Role::Box) {
    cell.advance = static_cast<float>(cell.size) * character.boxRatio;
  } else if (character.code == U'\t') {
    cell.advance = kSpacesInTab * _font->GetAdvance(U' ', cell.size, character.style);
  } else if (HasGlyph(character)) {
    cell.advance = _font->GetAdvance(character.code, cell.size, character.style);
  }
  return cell;
}

size_t TextLayout::FindLineEnd(size_t first) {
  const float limit = GetExtents().x;
  const bool wraps = _settings.horizontalOverflow == HorizontalOverflow::Wrap && limit > 0;
  float width = 0;
  for (size_t i = first; i < _characters.size(); ++i) {
    if (IsLineFeed(_characters[i])) return i + 1;
    // Spaces hang over the edge, and the first character stays however wide it is.
    const bool mayMove = wraps && width > 0 && _cells[i].advance > 0 && !IsBreakingSpace(_characters[i]);
    width += _cells[i].advance;
    if (mayMove && width > limit + kTolerance) return FindBreak(first, i);
  }
  return _characters.size();
}

size_t TextLayout::FindBreak(size_t first, size_t overflowing) {
  if (_mayStartLine.empty()) FindBreakChances();
  while (_cells[first].advance <= 0) ++first;
  for (size_t i = overflowing; i > first; --i) {
    if (_mayStartLine[i]) return i;
  }
  // A word that is wider than the line is cut, though not in front of a closing mark.
  for (size_t i = overflowing; i > first; --i) {
    if (_cells[i].advance > 0 && kClosingMarks.find(_characters[i].code) == kClosingMarks.npos) return i;
  }
  return overflowing;
}

// The rules see the text without its tags, which therefore stay at the end of the earlier line.
void TextLayout::FindBreakChances() {
  [[maybe_unused]] static const bool initialized = (init_linebreak(), true);
  _breakInput.clear();
  for (const StyledCharacter& character : _characters) {
    if (!IsShown(character)) continue;
    const char32_t code = character.role == Role::Box ? kBoxStandIn : character.code;
    _breakInput.push_back(code == kEndOfBreakInput ? kUnknownStandIn : code);
  }
  _breakOutput.resize(_breakInput.size());
  set_linebreaks_utf32(_breakInput.data(), _breakInput.size(), "zh", _breakOutput.data());

  size_t shown = 0;
  for (const StyledCharacter& character : _characters) {
    const bool isShown = IsShown(character);
    _mayStartLine.push_back(isShown && shown > 0 && _breakOutput[shown - 1] == LINEBREAK_ALLOWBREAK);
    shown += isShown;
  }
}

void TextLayout::AddLine(size_t first, size_t end) {
  const bool isWrapped = end < _characters.size() && !IsLineFeed(_characters[end - 1]);
  Line line{first, end};
  int textSize = 0;
  int boxSize = 0;
  float x = 0;
  for (size_t i = first; i < end; ++i) {
    const StyledCharacter& character = _characters[i];
    _cells[i].x = x;
    x += _cells[i].advance;
    if (!IsShown(character)) continue;
    if (!isWrapped || !IsBreakingSpace(character)) line.width = x;
    int& largest = character.role == Role::Box ? boxSize : textSize;
    largest = std::max(largest, _cells[i].size);
  }

  line.metrics = _font->GetLineMetrics(textSize > 0 ? textSize : ToPixelSize(0));
  line.metrics.ascent = std::max(line.metrics.ascent, static_cast<float>(boxSize));
  if (!_lines.empty()) {
    const Line& above = _lines.back();
    line.top = above.top + std::round((above.Bottom() - above.top) * _settings.lineSpacing);
  }
  _lines.push_back(line);
}

// The first line may lose what lies below its baseline: a label as tall as its font size still shows.
void TextLayout::Truncate() {
  const float limit = GetExtents().y + kTolerance;
  const auto fits = [&](const Line& line) {
    return (line.first == 0 ? line.Baseline() : line.Bottom()) <= limit;
  };
  _lines.erase(std::ranges::find_if_not(_lines, fits), _lines.end());
}

Vector2 TextLayout::GetSize() const {
  Vector2 size;
  for (const Line& line : _lines) size = {std::max(size.x, line.width), std::max(size.y, line.Bottom())};
  return size;
}

}  // namespace lantern
