// The measures of a rendered character and of a line, in pixels.
#pragma once

namespace lantern {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

constexpr FontStyle operator|(FontStyle a, FontStyle b) { return FontStyle(int(a) | int(b)); }
constexpr bool HasStyle(FontStyle style, FontStyle part) { return (int(style) & int(part)) != 0; }

struct Glyph {
  // As it is drawn.
  int width = 0;
  int height = 0;
  // From the pen on the baseline to the picture's upper left corner; y points up.
  int left = 0;
  int top = 0;
  // The picture's lower left corner in the atlas, and its size there: smaller than the drawn size for the
  // largest sizes, which are rendered smaller and scaled.
  int atlasX = 0;
  int atlasY = 0;
  int atlasWidth = 0;
  int atlasHeight = 0;
};

// Both are distances from the baseline, and positive.
struct LineMetrics {
  float ascent = 0;
  float descent = 0;
};

}  // namespace lantern
