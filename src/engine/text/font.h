// A typeface whose glyphs are drawn into the shared glyph atlas as they are needed.
#pragma once

#include <memory>
#include <string_view>
#include <unordered_map>

#include "engine/base/content_budget.h"
#include "engine/render/material.h"
#include "engine/text/glyph_atlas.h"

namespace lantern {

class FontFace;

// Characters that the typeface lacks come from the system's fonts.
class Font final : public Asset {
 public:
  static constexpr int kDefaultSize = 16;
  // Larger sizes are drawn at this one.
  static constexpr int kMaxSize = 500;
  // Larger sizes are rendered at this one and scaled, so that the atlas holds a screenful of them, and one
  // picture serves them all.
  static constexpr int kLargestRendered = 128;

  // From the content of a .ttf, .otf or .ttc file. Throws when it is no scalable font.
  // The charge, if any, holds the bytes.
  static Ref<Font> FromBytes(std::string name, std::string bytes, ContentBudget::Charge charge = {});
  // The system's font for Chinese and Latin text. It is opened when the first character is asked of it.
  static Font* GetDefault();

  // Without a face it is the default font.
  explicit Font(std::shared_ptr<FontFace> face);

  // A font that is not dynamic is rendered at its own size only, and labels scale the result.
  bool IsDynamic() const { return _dynamic; }
  void SetDynamic(bool dynamic) { _dynamic = dynamic; }
  int GetFontSize() const { return _fontSize; }
  void SetFontSize(int size) { _fontSize = size; }
  // Its main texture is the glyph atlas.
  Material* GetMaterial();

  // Sizes are in pixels, and 0 stands for the font's own size. Measuring renders nothing.
  LineMetrics GetLineMetrics(int size);
  float GetAdvance(char32_t character, int size, FontStyle style);
  // Renders the glyph when it is not in the atlas yet; the pins, if any, keep it there. When the atlas is
  // full of glyphs that are held, it is rendered smaller, or else comes out empty.
  Glyph GetGlyph(char32_t character, int size, FontStyle style, GlyphPins* pins = nullptr);
  // An empty glyph for a character that has not been rendered at that size and style.
  Glyph FindGlyph(char32_t character, int size, FontStyle style);
  void RequestCharacters(std::string_view text, int size = 0, FontStyle style = FontStyle::Normal);

 private:
  // Which face draws a character, and how wide it is as a share of the size.
  struct Source {
    FontFace* face = nullptr;
    unsigned index = 0;
    float advance = 0;
  };

  FontFace* GetFace();
  const Source& FindSource(char32_t character);
  int ResolveSize(int size) const;
  // Of the picture that draws the character at that size.
  GlyphKey KeyOf(char32_t character, int size, FontStyle style);
  std::optional<PlacedGlyph> Render(const GlyphKey& key);

  std::shared_ptr<FontFace> _face;
  ContentBudget::Charge _fileCharge;  // for the bytes of the face's file
  std::unordered_map<char32_t, Source> _sources;
  uint32_t _serial;  // that names it in the atlas
  Ref<Material> _material;
  int _fontSize = kDefaultSize;
  bool _dynamic = true;
};

}  // namespace lantern
