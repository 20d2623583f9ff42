// Lays out a string: a quad and a position for each character, and the lines that they form.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/text/text_settings.h"

namespace lantern {

class TextLayout;

struct TextVertex {
  Vector2 position;
  Vector2 uv;
  Color32 color;
};

struct CharacterInfo {
  Vector2 cursor;  // the character's left edge, at the top of its line
  float width = 0;
};

struct LineInfo {
  int firstCharacter = 0;
  float top = 0;
  float height = 0;
};

// A character is a UTF-16 unit, those of tags included. Results are in pixels from the pivot with y up:
// divide them by the scale factor to get units. They leave out the lines that were truncated.
class TextGenerator {
 public:
  // Takes UTF-8. Does nothing when text and settings are those of the last call.
  void Populate(std::string_view text, const TextGenerationSettings& settings);
  // Drops what was laid out.
  void Invalidate();

  // These two leave the results below as they are. Extents of 0 are no limit.
  float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings);
  float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings);

  // Four for each character (top left, top right, bottom right, bottom left), then four that are not drawn.
  // The marks that a character carries past the most that any script stacks have none.
  std::span<const TextVertex> Vertices() const { return _vertices; }
  // One for each character, then one for the end of the text.
  std::span<const CharacterInfo> Characters() const { return _characters; }
  // At least one, unless there is no font, even the first was truncated, or the content budget had no room
  // for the text.
  std::span<const LineInfo> Lines() const { return _lines; }
  int GetCharacterCount() const { return _characters.empty() ? 0 : static_cast<int>(_characters.size()) - 1; }
  // The font size that was used, in units: best fit chooses it.
  int GetFontSizeUsed() const { return _fontSizeUsed; }
  // The glyphs that the vertices draw, which stay in the atlas while it lives.
  const GlyphPins& GetGlyphs() const { return _pins; }

 private:
  // The last question of one sort, so that asking it again costs a comparison.
  struct Request {
    // Returns whether it differs from the last.
    bool Update(std::string_view newText, const TextGenerationSettings& newSettings);

    std::string text;
    std::optional<TextGenerationSettings> settings;
  };

  bool Reserve(size_t characters, size_t lines);
  void Place(const TextLayout& layout, const TextGenerationSettings& settings);

  Request _drawn;
  Request _measuredWidth;
  Request _measuredHeight;
  float _width = 0;
  float _height = 0;
  uint32_t _atlasVersion = 0;
  GlyphPins _pins;
  ContentBudget::Charge _charge;  // for the results
  int _fontSizeUsed = 0;
  std::vector<TextVertex> _vertices;
  std::vector<CharacterInfo> _characters;
  std::vector<LineInfo> _lines;
};

}  // namespace lantern
