// One scalable typeface, opened with FreeType.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/text/glyph.h"

struct FT_FaceRec_;

namespace lantern {

struct GlyphPicture {
  Glyph glyph;
  std::vector<uint8_t> coverage;  // rows from the bottom up
};

class FontFace {
 public:
  // Both give null for what is no scalable font.
  static std::shared_ptr<FontFace> FromBytes(std::string bytes);
  static std::shared_ptr<FontFace> FromFile(const std::string& path, int faceIndex);

  // How much wider a bold glyph is, in pixels.
  static float GetBoldWeight(int size) { return static_cast<float>(size) / 24; }

  FontFace() = default;
  FontFace(const FontFace&) = delete;
  ~FontFace();

  // 0 for a character that the face lacks; that glyph is its sign for a missing one.
  unsigned FindGlyph(char32_t character) const;
  // These two are shares of the font size.
  float GetAdvance(unsigned glyph) const;
  LineMetrics GetLineMetrics() const;

  // Bold and italic are made from the plain outline. A damaged glyph comes out empty.
  GlyphPicture Render(unsigned glyph, int size, FontStyle style);

 private:
  bool IsUsable() const;

  std::string _bytes;  // FreeType reads them in place
  FT_FaceRec_* _face = nullptr;
  int _size = 0;
};

}  // namespace lantern
