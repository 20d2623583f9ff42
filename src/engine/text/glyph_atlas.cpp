#include "engine/text/glyph_atlas.h"

namespace lantern {
namespace {

constexpr int kFirstSize = 512;
constexpr int kLargestSize = 4096;
// Keeps filtering from reaching the neighbours.
constexpr int kGap = 1;
constexpr int kShelfStep = 4;

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
  static auto& atlas = *new GlyphAtlas;
  return atlas;
}

Texture& GlyphAtlas::GetTexture() {
  if (!_texture) {
    _texture = Texture::CreateCoverage(kFirstSize, kFirstSize, "Font Texture");
    if (!_shelves.empty()) Clear();
  }
  return *_texture;
}

Glyph GlyphAtlas::Add(const GlyphPicture& picture) {
  Glyph glyph = picture.glyph;
  if (picture.coverage.empty()) return {};
  const int width = glyph.width + kGap;
  const int height = (glyph.height + kGap + kShelfStep - 1) / kShelfStep * kShelfStep;

  // A face renders nothing that an empty atlas of the largest size could not hold.
  Shelf* shelf = nullptr;
  while (!(shelf = FindRoom(width, height))) {
    if (!Grow()) Clear();
  }
  glyph.atlasX = shelf->usedWidth;
  glyph.atlasY = shelf->y;
  shelf->usedWidth += width;
  _texture->WriteCoverage(glyph.atlasX, glyph.atlasY, glyph.width, glyph.height, picture.coverage);
  return glyph;
}

GlyphAtlas::Shelf* GlyphAtlas::FindRoom(int width, int height) {
  const Texture& texture = GetTexture();
  for (Shelf& shelf : _shelves) {
    if (shelf.height == height && shelf.usedWidth + width <= texture.GetWidth()) return &shelf;
  }
  const int y = _shelves.empty() ? kGap : _shelves.back().y + _shelves.back().height;
  if (y + height > texture.GetHeight() || kGap + width > texture.GetWidth()) return nullptr;
  return &_shelves.emplace_back(Shelf{y, height, kGap});
}

bool GlyphAtlas::Grow() {
  const int width = _texture->GetWidth();
  const int height = _texture->GetHeight();
  if (width >= kLargestSize) return false;
  if (width < height) {
    _texture->ResizeCoverage(width * 2, height);
  } else {
    _texture->ResizeCoverage(width, height * 2);
  }
  ++_version;
  return true;
}

// The texture stays the same object, since materials and renderers hold it.
void GlyphAtlas::Clear() {
  _texture->ResizeCoverage(kGap, kGap);
  _texture->ResizeCoverage(kFirstSize, kFirstSize);
  _shelves.clear();
  ++_generation;
  ++_version;
}

}  // namespace lantern
