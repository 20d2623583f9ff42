/*
 * Opens a font through FreeType and turns its outlines into 8-bit coverage pictures. Both
 * factories hand out a face only if it passes IsUsable, and the other methods rely on that, since
 * they read the FreeType face without testing it. Render works in the face's single glyph slot,
 * which the next load overwrites, so the bitmap is copied out before it returns.
 */
#include "engine/text/font_face.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

namespace lantern {
namespace {

constexpr int kUnitsPerPixel = 64;
// In 16.16 fixed point: x gains 0x3600 / 0x10000, about 0.21, of y, so a point 100 above the
// baseline moves 21 to the right.
constexpr FT_Matrix kItalicShear{0x10000, 0x3600, 0, 0x10000};
// A font file may claim any outline at all; one that is larger than this many times the size is not drawn.
constexpr int kLargestGlyph = 4;

// Never closed: faces may outlive every other static.
FT_Library Library() {
  static const FT_Library library = [] {
    FT_Library opened = nullptr;
    FT_Init_FreeType(&opened);
    return opened;
  }();
  return library;
}

// The control box takes in the curves' control points too, so it is never smaller than the ink. At
// size 16 the limit is 4 * 16 * 64 = 4096 units, which is 64 pixels.
bool FitsSize(const FT_Outline& outline, int size) {
  FT_BBox box;
  FT_Outline_Get_CBox(&outline, &box);
  return std::max(box.xMax - box.xMin, box.yMax - box.yMin) <= kLargestGlyph * size * kUnitsPerPixel;
}

GlyphPicture CopyPicture(const FT_GlyphSlotRec& slot) {
  const FT_Bitmap& bitmap = slot.bitmap;
  const int width = static_cast<int>(bitmap.width);
  const int height = static_cast<int>(bitmap.rows);
  GlyphPicture picture{{width, height, slot.bitmap_left, slot.bitmap_top}};
  picture.coverage.reserve(static_cast<size_t>(width) * height);
  // The pitch may differ from the width, so each row is copied by itself, the last one first.
  for (int y = height - 1; y >= 0; --y) {
    const uint8_t* row = bitmap.buffer + y * bitmap.pitch;
    picture.coverage.insert(picture.coverage.end(), row, row + width);
  }
  return picture;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::FromBytes(std::string bytes) {
  auto face = std::make_shared<FontFace>();
  // Moved in before the face is opened, because FreeType keeps the pointer that it is given.
  face->_bytes = std::move(bytes);
  FT_New_Memory_Face(Library(), reinterpret_cast<const FT_Byte*>(face->_bytes.data()),
                     static_cast<FT_Long>(face->_bytes.size()), 0, &face->_face);
  return face->IsUsable() ? face : nullptr;
}

std::shared_ptr<FontFace> FontFace::FromFile(const std::string& path, int faceIndex) {
  auto face = std::make_shared<FontFace>();
  FT_New_Face(Library(), path.c_str(), faceIndex, &face->_face);
  return face->IsUsable() ? face : nullptr;
}

FontFace::~FontFace() {
  if (_face) FT_Done_Face(_face);
}

bool FontFace::IsUsable() const { return _face && FT_IS_SCALABLE(_face) && _face->units_per_EM > 0; }

unsigned FontFace::FindGlyph(char32_t character) const { return FT_Get_Char_Index(_face, character); }

float FontFace::GetAdvance(unsigned glyph) const {
  FT_Fixed advance = 0;
  FT_Get_Advance(_face, glyph, FT_LOAD_NO_SCALE, &advance);
  // Unscaled advances are in font units: 1024 in a face of 2048 units per em gives 0.5.
  return static_cast<float>(advance) / _face->units_per_EM;
}

LineMetrics FontFace::GetLineMetrics() const {
  const float em = _face->units_per_EM;
  return {_face->ascender / em, std::abs(_face->descender / em)};
}

GlyphPicture FontFace::Render(unsigned glyph, int size, FontStyle style) {
  if (std::exchange(_size, size) != size) FT_Set_Pixel_Sizes(_face, 0, size);
  // Light hinting moves points up and down only, so the unhinted advances stay true.
  if (FT_Load_Glyph(_face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return {};
  FT_GlyphSlotRec& slot = *_face->glyph;
  if (slot.format != FT_GLYPH_FORMAT_OUTLINE || slot.outline.n_points == 0) return {};

  if (HasStyle(style, FontStyle::Bold)) {
    // At size 24 the weight is 1 pixel, or 64 units, across and 32 units up and down.
    const FT_Pos weight = std::lround(GetBoldWeight(size) * kUnitsPerPixel);
    FT_Outline_EmboldenXY(&slot.outline, weight, weight / 2);
  }
  if (HasStyle(style, FontStyle::Italic)) FT_Outline_Transform(&slot.outline, &kItalicShear);
  // Tested after the styles, which enlarge the outline, and before a bitmap of that size is made.
  if (!FitsSize(slot.outline, size) || FT_Render_Glyph(&slot, FT_RENDER_MODE_LIGHT) != 0) return {};
  return CopyPicture(slot);
}

}  // namespace lantern
