// Measures the characters of a string and breaks them into lines. It renders nothing.
#pragma once

#include <span>
#include <vector>

#include "engine/text/rich_text.h"
#include "engine/text/text_settings.h"

namespace lantern {

// Lengths are pixels, from the text's upper left corner with y down. One layout can be used again and again
// without allocating.
class TextLayout {
 public:
  // Where a character stands in its line.
  struct Cell {
    float x = 0;
    float advance = 0;
    int size = 0;
  };

  struct Line {
    size_t first = 0;
    size_t end = 0;
    float width = 0;  // without the spaces at which it was wrapped
    float top = 0;
    LineMetrics metrics;

    float Baseline() const { return top + metrics.ascent; }
    float Bottom() const { return Baseline() + metrics.descent; }
  };

  // The settings must have a font.
  void Arrange(std::string_view text, const TextGenerationSettings& settings);
  // Drops the lines that do not fit the extents' height.
  void Truncate();

  std::span<const StyledCharacter> Characters() const { return _characters; }
  std::span<const Cell> Cells() const { return _cells; }
  std::span<const Line> Lines() const { return _lines; }
  Vector2 GetSize() const;
  Vector2 GetExtents() const { return _settings.generationExtents * _scale; }
  // In units.
  int GetFontSize() const { return _fontSize; }

  // Whether the character puts a glyph on the screen.
  static bool HasGlyph(const StyledCharacter& character);

 private:
  void FoldMarks();
  int FindBestFit();
  void ArrangeAt(int fontSize);
  int ToPixelSize(float size) const;
  Cell Measure(const StyledCharacter& character) const;
  size_t FindLineEnd(size_t first);
  size_t FindBreak(size_t first, size_t overflowing);
  void FindBreakChances();
  void AddLine(size_t first, size_t end);

  TextGenerationSettings _settings;
  Font* _font = nullptr;
  float _scale = 1;
  int _fontSize = 0;
  std::vector<StyledCharacter> _characters;
  std::vector<Cell> _cells;
  std::vector<Line> _lines;
  // Whether a line may start at each character. Empty until a line overflows.
  std::vector<bool> _mayStartLine;
  std::vector<uint32_t> _breakInput;
  std::vector<char> _breakOutput;
};

}  // namespace lantern
