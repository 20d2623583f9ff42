// The one texture that holds the glyphs of every font, so that all text can share a draw call.
#pragma once

#include <vector>

#include "engine/render/texture.h"
#include "engine/text/font_face.h"

namespace lantern {

// It grows as it fills, and starts afresh when it is full. The texel at (0, 0) is always empty.
class GlyphAtlas {
 public:
  static GlyphAtlas& Get();

  Texture& GetTexture();
  // Gives the glyph with its place filled in.
  Glyph Add(const GlyphPicture& picture);

  // Changes when the glyphs are dropped.
  uint32_t GetGeneration() const { return _generation; }
  // Changes then too, and when growing changes the texture coordinates.
  uint32_t GetVersion() const { return _version; }

 private:
  // A row of glyphs of about one height.
  struct Shelf {
    int y;
    int height;
    int usedWidth;
  };

  Shelf* FindRoom(int width, int height);
  bool Grow();
  void Clear();

  Ref<Texture> _texture;
  std::vector<Shelf> _shelves;
  uint32_t _generation = 0;
  uint32_t _version = 0;
};

}  // namespace lantern
