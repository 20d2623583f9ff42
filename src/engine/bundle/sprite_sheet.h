// A bundle's "Sprites" entry: named rectangles of one texture.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/string_map.h"
#include "engine/render/sprite.h"

namespace lantern {

class SpriteSheet final : public Asset {
 public:
  static const Kind& kKind;

  struct Entry {
    std::string name;
    std::optional<Rect> rect;  // the whole texture when absent
    Vector2 pivot{0.5f, 0.5f};
    Vector4 border;
  };

  const std::vector<Ref<Sprite>>& GetSprites() const { return _sprites; }
  // The last of that name, or null.
  Sprite* FindSprite(std::string_view name) const;

 private:
  const std::vector<Entry>& GetEntries() const { return _entries; }
  // Throws without a texture, and for a rectangle that leaves it.
  void SetEntries(std::vector<Entry> entries);

  Ref<Texture> _texture;
  std::vector<Entry> _entries;
  std::vector<Ref<Sprite>> _sprites;
  StringMap<Handle<Sprite>> _spritesByName;
};

}  // namespace lantern
