/*
 * Turns a sheet's entries into sprites of its texture. The texture is written as a plain field,
 * but "sprites" goes through SetEntries, which builds the sprites and the index by name, so the
 * texture has to be set before a list that is not empty.
 */
#include "engine/bundle/sprite_sheet.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kEntryKind = Describe<SpriteSheet::Entry>("SpritesEntry")
                             .Record()
                             .Field("name", &SpriteSheet::Entry::name)
                             .Field("rect", &SpriteSheet::Entry::rect)
                             .Field("pivot", &SpriteSheet::Entry::pivot)
                             .Field("border", &SpriteSheet::Entry::border);

Ref<Sprite> MakeSprite(Texture& texture, const SpriteSheet::Entry& entry) {
  try {
    // An entry without a rect on a 64 by 32 texture gets the corners (0, 0) and (64, 32).
    const Rect rect = entry.rect.value_or(Rect::FromCorners({}, texture.GetSize()));
    Ref<Sprite> sprite =
        Sprite::Create(texture, rect, entry.pivot, Sprite::kDefaultPixelsPerUnit, entry.border);
    sprite->SetName(entry.name);
    return sprite;
  } catch (const Error& error) {
    throw Error("the rect of \"{}\": {}", entry.name, error.what());
  }
}

}  // namespace

const Kind& SpriteSheet::kKind = Describe<SpriteSheet, Asset>("Sprites")
                                     .Field("texture", &SpriteSheet::_texture)
                                     .Property("sprites", &SpriteSheet::GetEntries, &SpriteSheet::SetEntries);

Sprite* SpriteSheet::FindSprite(std::string_view name) const {
  const auto found = _spritesByName.find(name);
  return found == _spritesByName.end() ? nullptr : found->second.Get();
}

void SpriteSheet::SetEntries(std::vector<Entry> entries) {
  if (!_texture && !entries.empty()) throw Error("sprites need a texture");
  // Every sprite is made before a member changes, so an entry that throws leaves the old entries,
  // sprites and names as they were.
  std::vector<Ref<Sprite>> sprites;
  for (const Entry& entry : entries) sprites.push_back(MakeSprite(*_texture, entry));

  _entries = std::move(entries);
  _sprites = std::move(sprites);
  _spritesByName.clear();
  for (const Ref<Sprite>& sprite : _sprites) _spritesByName[sprite->GetName()] = sprite;
}

}  // namespace lantern
