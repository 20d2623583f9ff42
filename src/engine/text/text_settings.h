// How a string is to be laid out.
#pragma once

#include <cmath>

#include "engine/math/types.h"
#include "engine/text/font.h"

namespace lantern {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

// (0, 1) for the upper left anchor; (0, 0) for an unknown one.
Vector2 GetTextAnchorPivot(TextAnchor anchor);

// Sizes and extents are in units; the scale factor turns them into pixels.
struct TextGenerationSettings {
  Handle<Font> font;
  Color color;
  int fontSize = 0;  // 0 is the font's own
  float lineSpacing = 0;
  bool richText = false;
  float scaleFactor = 0;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor textAnchor = TextAnchor::UpperLeft;
  bool alignByGeometry = false;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 0;
  int resizeTextMaxSize = 0;
  bool updateBounds = false;  // the text's own size takes the place of the extents when it is aligned
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
  Vector2 generationExtents;
  Vector2 pivot;
  bool generateOutOfBounds = false;  // nothing is truncated

  // The scale factor, or 1 where that is of no use.
  float GetScale() const { return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1; }
  bool operator==(const TextGenerationSettings&) const = default;
};

}  // namespace lantern
