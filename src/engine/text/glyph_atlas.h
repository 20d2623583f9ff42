// The one texture that holds the glyphs of every font, so that all text can share a draw call.
#pragma once

#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/base/content_budget.h"
#include "engine/render/texture.h"
#include "engine/text/font_face.h"
#include "engine/text/shelf_packer.h"

namespace lantern {

// Which picture a glyph is: that of a font's character at a size and style.
struct GlyphKey {
  uint32_t font = 0;
  char32_t character = 0;
  int size = 0;
  FontStyle style = FontStyle::Normal;

  bool operator==(const GlyphKey&) const = default;
};

// A glyph's picture in its place, and the size that it was rendered at: that of its key, or smaller while the
// atlas was full.
struct PlacedGlyph {
  Glyph glyph;
  int size = 1;

  // The picture scaled to be drawn at `drawnSize` pixels.
  Glyph DrawnAt(int drawnSize) const;
};

// It grows as it fills, as far as the content budget lets it, and then makes room by dropping the glyphs that
// were used least lately, never one that a pin holds. The texel at (0, 0) is always empty.
class GlyphAtlas {
 public:
  static GlyphAtlas& Get();

  Texture& GetTexture();
  // The glyph in its place, or nothing when it has not been added or was dropped since.
  std::optional<PlacedGlyph> Find(const GlyphKey& key);
  // Places a picture rendered at `size`. Nothing when even without the glyphs that no pin holds there would
  // be no room for it.
  std::optional<PlacedGlyph> Add(const GlyphKey& key, const GlyphPicture& picture, int size);
  // Whether a glyph rendered at `size` would be refused, as one of that size or smaller was since the atlas
  // last gained room: rendering it would be wasted. Glyphs of one size differ in shape, so this is near
  // enough, and only ever true while glyphs are left out anyway.
  bool Refuses(int size) const { return size >= _refusedSize; }

  // Changes when growing changes the texture coordinates, or the texture was made anew.
  uint32_t GetVersion() const { return _version; }

 private:
  friend class GlyphPins;

  struct KeyHash {
    size_t operator()(const GlyphKey& key) const;
  };
  struct Entry {
    PlacedGlyph placed;
    // The room that it takes; none for a glyph without a picture.
    int slotWidth = 0;
    int slotHeight = 0;
    uint64_t lastUse = 0;
    int pins = 0;
  };

  void Pin(const GlyphKey& key);
  void Unpin(const GlyphKey& key);
  std::optional<ShelfPacker::Place> FindRoom(int width, int height);
  bool Grow();
  bool DropLeastUsed();
  void Drop(std::unordered_map<GlyphKey, Entry, KeyHash>::iterator at);
  void Forget();
  // Room may have come free, so what was refused may fit.
  void ForgetRefusals() { _refusedSize = std::numeric_limits<int>::max(); }

  Ref<Texture> _texture;
  ContentBudget::Charge _charge;
  std::optional<ShelfPacker> _packer;
  std::unordered_map<GlyphKey, Entry, KeyHash> _entries;
  size_t _droppable = 0;  // glyphs with a picture and no pin
  uint64_t _uses = 0;
  uint32_t _version = 0;
  int _refusedSize = std::numeric_limits<int>::max();  // the smallest since the atlas last gained room
};

// The glyphs that a laid-out text draws, which stay in the atlas while it holds them.
class GlyphPins {
 public:
  GlyphPins() = default;
  GlyphPins(const GlyphPins&) = delete;
  GlyphPins& operator=(const GlyphPins&) = delete;
  ~GlyphPins() { Release(); }

  void Hold(const GlyphKey& key);
  // Also those that the others hold.
  void Hold(const GlyphPins& others);
  void Release();
  void Swap(GlyphPins& other) noexcept { _keys.swap(other._keys); }

 private:
  std::vector<GlyphKey> _keys;
};

}  // namespace lantern
