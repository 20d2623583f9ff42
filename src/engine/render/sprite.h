// A named rectangle of a texture.
#pragma once

#include "engine/render/texture.h"

namespace lantern {

class Sprite final : public Asset {
 public:
  static constexpr float kDefaultPixelsPerUnit = 100;

  // `rect` is in pixels from the texture's lower left, `pivot` from 0 to 1 within it, and `border` left,
  // bottom, right, top. Throws when the rectangle leaves the texture, or `pixelsPerUnit` is not positive.
  static Ref<Sprite> Create(Texture& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                            float pixelsPerUnit = kDefaultPixelsPerUnit, Vector4 border = {});

  // Null once the texture is unloaded; the sprite then draws nothing.
  Texture* GetTexture() const { return _texture.Get(); }

  const Rect& GetRect() const { return _rect; }
  // In pixels from the rectangle's lower left.
  Vector2 GetPivot() const { return _pivot; }
  Vector4 GetBorder() const { return _border; }
  bool HasBorder() const { return _border != Vector4(); }
  float GetPixelsPerUnit() const { return _pixelsPerUnit; }

  // In units, around the pivot.
  const Rect& GetBounds() const { return _bounds; }
  // Texture coordinates of the whole rectangle, and of what lies inside the border.
  const Rect& GetOuterUv() const { return _outerUv; }
  const Rect& GetInnerUv() const { return _innerUv; }

  Sprite(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border);

 private:
  Ref<Texture> _texture;
  Rect _bounds;
  Rect _outerUv;
  Rect _innerUv;
  Rect _rect;
  Vector2 _pivot;
  Vector4 _border;
  float _pixelsPerUnit;
};

}  // namespace lantern
