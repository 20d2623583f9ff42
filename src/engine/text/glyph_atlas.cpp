/*
 * Keeps rendered glyphs in one shared coverage texture and finds room for new ones. Add looks the
 * key up, asks FindRoom for a slot and writes the picture there; FindRoom tries the packer first,
 * then a larger texture, and last the dropping of unpinned glyphs. Each lookup goes through
 * GetTexture, which starts over with an empty atlas when the texture is gone. GlyphPins counts its
 * holds in the entries, and _droppable must follow every change of those counts.
 */
#include "engine/text/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace lantern {
namespace {

constexpr int kFirstSize = 512;
constexpr int kLargestSize = 4096;
// Keeps filtering from reaching the neighbours.
constexpr int kGap = 1;
// The pixels, and the device's copy of them.
constexpr size_t kCopies = 2;

// A texture of 512 by 512 counts as 2 * 512 * 512 = 524288 bytes.
size_t BytesOf(const Texture& texture) {
  return kCopies * static_cast<size_t>(texture.GetWidth()) * static_cast<size_t>(texture.GetHeight());
}

int Scaled(int length, float scale) {
  return static_cast<int>(std::lround(static_cast<float>(length) * scale));
}

}  // namespace

// The atlas fields stay as they are, because the same texels are stretched. A glyph rendered at 32
// and drawn at 64 doubles its width, height, left and top.
Glyph PlacedGlyph::DrawnAt(int drawnSize) const {
  const float scale = static_cast<float>(drawnSize) / static_cast<float>(size);
  return {Scaled(glyph.width, scale),
          Scaled(glyph.height, scale),
          Scaled(glyph.left, scale),
          Scaled(glyph.top, scale),
          glyph.atlasX,
          glyph.atlasY,
          glyph.atlasWidth,
          glyph.atlasHeight};
}

size_t GlyphAtlas::KeyHash::operator()(const GlyphKey& key) const {
  // The style takes the lowest two bits and the size those above: character 0x41 at size 16 in
  // bold gives 0x41 in the upper half and 16 * 4 + 1 = 65 in the lower.
  const uint64_t low = uint64_t{key.character} << 32 | static_cast<uint32_t>(key.size) << 2 | int(key.style);
  return std::hash<uint64_t>()(low ^ uint64_t{key.font} * 0x9E3779B97F4A7C15);
}

GlyphAtlas& GlyphAtlas::Get() {
  static auto& atlas = *new GlyphAtlas;
  return atlas;
}

// The smallest atlas is made whatever the budget says, since without it no text shows.
Texture& GlyphAtlas::GetTexture() {
  if (!_texture) {
    Forget();
    _texture = Texture::CreateCoverage(kFirstSize, kFirstSize, "Font Texture");
    _packer.emplace(kFirstSize, kFirstSize, kGap);
    if (!_charge.Resize(BytesOf(*_texture))) _charge.Release();
  }
  return *_texture;
}

// A texture that was destroyed under the atlas takes its glyphs with it.
void GlyphAtlas::Forget() {
  ForgetRefusals();
  _entries.clear();
  _droppable = 0;
  ++_version;
}

std::optional<PlacedGlyph> GlyphAtlas::Find(const GlyphKey& key) {
  GetTexture();
  const auto found = _entries.find(key);
  if (found == _entries.end()) return std::nullopt;
  // A lookup counts as a use, which moves the glyph to the back of the queue for dropping.
  found->second.lastUse = ++_uses;
  return found->second.placed;
}

std::optional<PlacedGlyph> GlyphAtlas::Add(const GlyphKey& key, const GlyphPicture& picture, int size) {
  if (std::optional<PlacedGlyph> found = Find(key)) return found;
  const Glyph& drawn = picture.glyph;
  // The size is at least 1 because DrawnAt divides by it.
  Entry entry{.placed = {.size = std::max(size, 1)}, .lastUse = ++_uses};
  // A glyph without a picture, such as a space, gets an entry but no slot. Its slot width of 0
  // keeps it out of _droppable, and so it is never dropped to make room.
  if (!picture.coverage.empty()) {
    const std::optional<ShelfPacker::Place> place = FindRoom(drawn.width + kGap, drawn.height + kGap);
    if (!place) {
      _refusedSize = std::min(_refusedSize, std::max(size, 1));
      return std::nullopt;
    }
    // Free room is blank, so the gap around the glyph needs no writing.
    _texture->WriteCoverage(place->x, place->y, drawn.width, drawn.height, picture.coverage);
    entry.slotWidth = drawn.width + kGap;
    entry.slotHeight = place->height;
    entry.placed.glyph = {drawn.width, drawn.height, drawn.left,  drawn.top,
                          place->x,    place->y,     drawn.width, drawn.height};
    ++_droppable;
  }
  return _entries.emplace(key, entry).first->second.placed;
}

std::optional<ShelfPacker::Place> GlyphAtlas::FindRoom(int width, int height) {
  // Turned away before the loop, which would otherwise grow the atlas and drop glyphs in vain.
  if (width > kLargestSize - kGap || height > kLargestSize - kGap) return std::nullopt;
  while (true) {
    if (std::optional<ShelfPacker::Place> place = _packer->Take(width, height)) return place;
    // Each pass either enlarges the atlas or lowers _droppable, so the loop ends once both are
    // exhausted.
    if (!Grow() && !DropLeastUsed()) return std::nullopt;
  }
}

bool GlyphAtlas::Grow() {
  const int width = _texture->GetWidth();
  const int height = _texture->GetHeight();
  if (width >= kLargestSize && height >= kLargestSize) return false;
  // A square grows in height first and then in width: 512 by 512, 512 by 1024, 1024 by 1024. The
  // sides thus reach the limit without passing it.
  const bool wider = width < height;
  // Doubling one side adds as many bytes as the texture has now. The budget is asked first, so a
  // refusal leaves texture and packer unchanged.
  if (!_charge.Resize(_charge.Bytes() + BytesOf(*_texture))) return false;
  _texture->ResizeCoverage(wider ? width * 2 : width, wider ? height : height * 2);
  _packer->Grow(_texture->GetWidth(), _texture->GetHeight());
  ForgetRefusals();
  ++_version;
  return true;
}

// Drops the quarter of the unpinned glyphs that were used least lately, so that a full atlas sorts them
// rarely.
bool GlyphAtlas::DropLeastUsed() {
  if (_droppable == 0) return false;
  std::vector<std::pair<uint64_t, GlyphKey>> unpinned;
  unpinned.reserve(_droppable);
  for (const auto& [key, entry] : _entries) {
    if (entry.pins == 0 && entry.slotWidth > 0) unpinned.emplace_back(entry.lastUse, key);
  }
  // Of 10 glyphs 2 go, and of 3 still 1, so that each call makes progress. The partial sort only
  // brings the oldest ones to the front, in no order.
  const size_t count = std::max<size_t>(1, unpinned.size() / 4);
  std::ranges::nth_element(unpinned, unpinned.begin() + static_cast<ptrdiff_t>(count - 1), {},
                           &std::pair<uint64_t, GlyphKey>::first);
  for (size_t i = 0; i < count; ++i) Drop(_entries.find(unpinned[i].second));
  return true;
}

// Only the picture was written, so blanking it leaves the whole slot blank.
void GlyphAtlas::Drop(std::unordered_map<GlyphKey, Entry, KeyHash>::iterator at) {
  const Entry& entry = at->second;
  const Glyph& glyph = entry.placed.glyph;
  const std::vector<uint8_t> blank(static_cast<size_t>(glyph.atlasWidth) * glyph.atlasHeight);
  _texture->WriteCoverage(glyph.atlasX, glyph.atlasY, glyph.atlasWidth, glyph.atlasHeight, blank);
  _packer->Give({glyph.atlasX, glyph.atlasY, entry.slotHeight}, entry.slotWidth);
  _entries.erase(at);
  --_droppable;
  ForgetRefusals();
}

void GlyphAtlas::Pin(const GlyphKey& key) {
  const auto found = _entries.find(key);
  if (found == _entries.end()) return;
  // Only the first pin takes the glyph out of the droppable ones; later pins just raise the count.
  if (found->second.pins++ == 0 && found->second.slotWidth > 0) --_droppable;
}

void GlyphAtlas::Unpin(const GlyphKey& key) {
  const auto found = _entries.find(key);
  if (found == _entries.end() || found->second.pins == 0) return;
  if (--found->second.pins == 0 && found->second.slotWidth > 0) {
    ++_droppable;
    // The glyph can now be dropped, so a size that was refused may find room.
    ForgetRefusals();
  }
}

void GlyphPins::Hold(const GlyphKey& key) {
  // Skips a repeat only right after the same key, as in a run of one letter. A key that comes back
  // later is pinned and stored again, so Release undoes exactly one pin for each stored key.
  if (!_keys.empty() && _keys.back() == key) return;
  GlyphAtlas::Get().Pin(key);
  _keys.push_back(key);
}

void GlyphPins::Hold(const GlyphPins& others) {
  for (const GlyphKey& key : others._keys) Hold(key);
}

void GlyphPins::Release() {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  for (const GlyphKey& key : _keys) atlas.Unpin(key);
  _keys.clear();
}

}  // namespace lantern
