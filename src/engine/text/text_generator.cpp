/*
 * Turns a text and its settings into vertices, character positions and lines, and measures the
 * size that a text would like to have. Populate lays the text out, and Place then renders the
 * glyphs, aligns the lines and writes the results. The layout and the list of inks are shared by
 * all generators, so they must be used up before the next text is arranged. Results are kept until
 * the text, the settings or the atlas version changes; the two measurements have caches of their
 * own.
 */
#include "engine/text/text_generator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace lantern {
namespace {

using Line = TextLayout::Line;
using Settings = TextGenerationSettings;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// No script runs while a text is laid out, so one layout serves every generator.
TextLayout& Arranged(std::string_view text, const Settings& settings) {
  static TextLayout layout;
  layout.Arrange(text, settings);
  return layout;
}

// What a character covers, from its pen on the baseline; empty when it shows nothing.
struct Ink {
  Rect rect;
  Rect texels;
};

Ink FindInk(Font& font, const StyledCharacter& character, const TextLayout::Cell& cell, GlyphPins& pins) {
  // A box has no texels, so its corners all sample the atlas at (0, 0), which is kept empty: it
  // takes up room but shows nothing.
  if (character.role == StyledCharacter::Role::Box)
    return {{0, 0, cell.advance, static_cast<float>(cell.size)}};
  if (!TextLayout::HasGlyph(character)) return {};
  const Glyph glyph = font.GetGlyph(character.code, cell.size, character.style, &pins);
  // The lower left corner: with top 10 and height 13 it lies 3 below the baseline.
  const Vector2 corner(glyph.left, glyph.top - glyph.height);
  const Vector2 texel(glyph.atlasX, glyph.atlasY);
  return {Rect::FromCorners(corner, corner + Vector2(glyph.width, glyph.height)),
          Rect::FromCorners(texel, texel + Vector2(glyph.atlasWidth, glyph.atlasHeight))};
}

// The glyphs of the text stay in the atlas while the pins hold them.
std::span<const Ink> RenderInks(Font& font, const TextLayout& layout, GlyphPins& pins) {
  static std::vector<Ink> inks;
  inks.clear();
  // Goes only as far as the last line, so characters that were truncated are neither rendered nor
  // pinned. There must be at least one line. The span that is returned lasts until the next call.
  for (size_t i = 0; i < layout.Lines().back().end; ++i) {
    inks.push_back(FindInk(font, layout.Characters()[i], layout.Cells()[i], pins));
  }
  return inks;
}

struct Interval {
  // Starts inside out, so that the first Include sets both ends and Or can tell that nothing was
  // included.
  float from = kInfinity;
  float to = -kInfinity;

  void Include(float start, float length) {
    from = std::min(from, start);
    to = std::max(to, start + length);
  }
  Interval Or(Interval other) const { return from <= to ? *this : other; }
  float At(float share) const { return LerpUnclamped(from, to, share); }
};

// Finds where the lines go in the extents.
class Aligner {
 public:
  Aligner(const TextLayout& layout, std::span<const Ink> inks, const Settings& settings)
      : _layout(layout),
        _inks(inks),
        _byGeometry(settings.alignByGeometry),
        _anchor(GetTextAnchorPivot(settings.textAnchor)) {
    const Vector2 extents = settings.updateBounds ? layout.GetSize() : layout.GetExtents();
    // The anchor's place relative to the pivot. With an upper left anchor (0, 1), a pivot of (0.5,
    // 0.5) and extents of 200 by 100 it is (-100, 50).
    _anchorPoint = (_anchor - settings.pivot) * extents;
  }

  // Where the top of the text goes, with y pointing up. The span from -height to 0 puts the top
  // edge on the anchor point for an upper anchor and the bottom edge for a lower one. By geometry,
  // the span of the visible ink takes its place. Rounding keeps the pen on whole pixels.
  float GetTop() const {
    Interval inked;
    for (const Line& line : _layout.Lines()) {
      for (size_t i = line.first; _byGeometry && i < line.end; ++i) {
        const Rect& ink = _inks[i].rect;
        if (ink.width > 0) inked.Include(ink.y - line.Baseline(), ink.height);
      }
    }
    return std::round(_anchorPoint.y - inked.Or({-_layout.GetSize().y, 0}).At(_anchor.y));
  }

  float GetLeft(const Line& line) const {
    Interval inked;
    for (size_t i = line.first; _byGeometry && i < line.end; ++i) {
      const Rect& ink = _inks[i].rect;
      if (ink.width > 0) inked.Include(_layout.Cells()[i].x + ink.x, ink.width);
    }
    return std::round(_anchorPoint.x - inked.Or({0, line.width}).At(_anchor.x));
  }

 private:
  const TextLayout& _layout;
  std::span<const Ink> _inks;
  bool _byGeometry;
  Vector2 _anchor;
  Vector2 _anchorPoint;
};

void AddQuad(std::vector<TextVertex>& vertices, Vector2 pen, const Ink& ink, Vector2 atlasSize,
             Color32 color) {
  // Clockwise from the upper left corner. A character without ink still adds four vertices, all of
  // them at the pen.
  for (const Vector2 corner : {Vector2(0, 1), Vector2(1, 1), Vector2(1, 0), Vector2(0, 0)}) {
    vertices.push_back({pen + ink.rect.Min() + ink.rect.Size() * corner,
                        (ink.texels.Min() + ink.texels.Size() * corner) / atlasSize, color});
  }
}

// The fields are bound one by one, so a new setting does not appear here by itself.
const Kind& kSettingsKind = Describe<Settings>("TextGenerationSettings")
                                .Record()
                                .Exported()
                                .Constructor<>()
                                .Field("font", &Settings::font)
                                .Field("color", &Settings::color)
                                .Field("fontSize", &Settings::fontSize)
                                .Field("lineSpacing", &Settings::lineSpacing)
                                .Field("richText", &Settings::richText)
                                .Field("scaleFactor", &Settings::scaleFactor)
                                .Field("fontStyle", &Settings::fontStyle)
                                .Field("textAnchor", &Settings::textAnchor)
                                .Field("alignByGeometry", &Settings::alignByGeometry)
                                .Field("resizeTextForBestFit", &Settings::resizeTextForBestFit)
                                .Field("resizeTextMinSize", &Settings::resizeTextMinSize)
                                .Field("resizeTextMaxSize", &Settings::resizeTextMaxSize)
                                .Field("updateBounds", &Settings::updateBounds)
                                .Field("verticalOverflow", &Settings::verticalOverflow)
                                .Field("horizontalOverflow", &Settings::horizontalOverflow)
                                .Field("generationExtents", &Settings::generationExtents)
                                .Field("pivot", &Settings::pivot)
                                .Field("generateOutOfBounds", &Settings::generateOutOfBounds);

const Kind& kGeneratorKind =
    Describe<TextGenerator>("TextGenerator")
        .ReadOnly("characterCount", &TextGenerator::GetCharacterCount)
        .ReadOnly("lineCount", [](TextGenerator& self) { return self.Lines().size(); })
        .ReadOnly("vertexCount", [](TextGenerator& self) { return self.Vertices().size(); })
        .ReadOnly("fontSizeUsed", &TextGenerator::GetFontSizeUsed)
        .Method("Populate", &TextGenerator::Populate)
        .Method("GetPreferredWidth", &TextGenerator::GetPreferredWidth)
        .Method("GetPreferredHeight", &TextGenerator::GetPreferredHeight);

}  // namespace

Vector2 GetTextAnchorPivot(TextAnchor anchor) {
  if (anchor < TextAnchor::UpperLeft || anchor > TextAnchor::LowerRight) return {};
  const int index = static_cast<int>(anchor);
  // Anchors count three to a row from the top, while y points up: index 5 gives (5 % 3, 2 - 5 / 3)
  // / 2 = (1, 0.5). The integer division has to come before the halving.
  return Vector2(index % 3, 2 - index / 3) / 2.0f;
}

bool TextGenerator::Request::Update(std::string_view newText, const Settings& newSettings) {
  // Unset settings equal no given ones, so the first request always counts as new.
  if (settings == newSettings && text == newText) return false;
  text = newText;
  settings = newSettings;
  return true;
}

void TextGenerator::Invalidate() {
  // Enough to make the next Populate work again, even for the same text.
  _drawn.settings.reset();
  _pins.Release();
  _vertices.clear();
  _characters.clear();
  _lines.clear();
}

void TextGenerator::Populate(std::string_view text, const Settings& settings) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  // The atlas version counts as well, since texture coordinates are shares of the atlas size and
  // go stale when it grows.
  if (_atlasVersion == atlas.GetVersion() && _drawn.settings == settings && _drawn.text == text) return;
  // Held until the new glyphs are, so that laying out the text again never drops the glyphs that it shares.
  GlyphPins previous;
  // Swapped out before Invalidate, which would otherwise release them. `previous` lets go at the
  // end of the function, when the new pins are in place.
  previous.Swap(_pins);
  Invalidate();
  _drawn.Update(text, settings);
  if (!settings.font) return;

  TextLayout& layout = Arranged(text, settings);
  if (settings.verticalOverflow == VerticalOverflow::Truncate && !settings.generateOutOfBounds)
    layout.Truncate();
  _fontSizeUsed = layout.GetFontSize();
  if (!layout.Lines().empty() && Reserve(layout.Lines().back().end, layout.Lines().size()))
    Place(layout, settings);
  // Four blank vertices close the list, even when the text was left out.
  _vertices.resize(_vertices.size() + 4);
  // Read last, because rendering the glyphs may have made the atlas grow.
  _atlasVersion = atlas.GetVersion();
}

// Room for the results, charged to the content budget. A text that it has no room for is left out, and said
// so.
bool TextGenerator::Reserve(size_t characters, size_t lines) {
  const size_t bytes =
      (characters + 1) * (4 * sizeof(TextVertex) + sizeof(CharacterInfo)) + lines * sizeof(LineInfo);
  // What a much longer text took is given back.
  if (bytes * 2 < _charge.Bytes()) {
    _vertices = {};
    _characters = {};
    _lines = {};
    _charge.Release();
  }
  // A charge that already covers the text is kept, so only a larger one asks the budget.
  if (bytes > _charge.Bytes() && !_charge.Resize(bytes)) {
    EngineLog::Error(ContentBudget::RefusalText(fmt::format("a text of {} characters", characters), bytes));
    return false;
  }
  _vertices.reserve(4 * (characters + 1));
  _characters.reserve(characters + 1);
  _lines.reserve(lines);
  return true;
}

void TextGenerator::Place(const TextLayout& layout, const Settings& settings) {
  const std::span<const Ink> inks = RenderInks(*settings.font, layout, _pins);
  // Read only after all glyphs are rendered. Inks hold texels in pixels, which stay right when the
  // atlas grows, but dividing by an earlier size would give wrong coordinates.
  const Vector2 atlasSize = GlyphAtlas::Get().GetTexture().GetSize();
  const Aligner aligner(layout, inks, settings);
  const float top = aligner.GetTop();

  // Outlives the loop, because its last value is the position after the final character.
  Vector2 cursor;
  for (const Line& line : layout.Lines()) {
    const float left = aligner.GetLeft(line);
    // The cursor runs along the top of the line, while the quads below are placed from the
    // baseline.
    cursor = {left, top - line.top};
    _lines.push_back({static_cast<int>(line.first), cursor.y, line.Bottom() - line.top});
    for (size_t i = line.first; i < line.end; ++i) {
      const float advance = layout.Cells()[i].advance;
      _characters.push_back({cursor, advance});
      const StyledCharacter& character = layout.Characters()[i];
      // A folded character keeps its entry in the list of characters but adds no vertices, so
      // vertex and character indices part after it.
      if (character.role != StyledCharacter::Role::Folded)
        AddQuad(_vertices, {cursor.x, top - line.Baseline()}, inks[i], atlasSize, character.color);
      cursor.x += advance;
    }
  }
  _characters.push_back({cursor});
}

float TextGenerator::GetPreferredWidth(std::string_view text, const Settings& settings) {
  if (_measuredWidth.Update(text, settings)) {
    // Wrapping is turned off on a copy, which gives the width that the text would take unwrapped.
    // The cache keeps the caller's own settings, so the same question is recognized again.
    Settings unwrapped = settings;
    unwrapped.horizontalOverflow = HorizontalOverflow::Overflow;
    _width = settings.font ? Arranged(text, unwrapped).GetSize().x : 0;
  }
  return _width;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const Settings& settings) {
  // Uses the settings as they are, so the height depends on any wrapping that they ask for.
  // Without a font it is 0.
  if (_measuredHeight.Update(text, settings))
    _height = settings.font ? Arranged(text, settings).GetSize().y : 0;
  return _height;
}

}  // namespace lantern
