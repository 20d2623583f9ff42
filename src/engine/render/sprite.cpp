/*
 * Checks a texture rectangle once, in Create, and has the constructor work out the bounds and
 * texture coordinates from it, so that drawing only has to read them.
 */
#include "engine/render/sprite.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kSpriteKind = Describe<Sprite, Asset>("Sprite")
                              .ReadOnly("texture", &Sprite::GetTexture)
                              .ReadOnly("rect", &Sprite::GetRect)
                              .ReadOnly("pivot", &Sprite::GetPivot)
                              .ReadOnly("border", &Sprite::GetBorder)
                              .ReadOnly("pixelsPerUnit", &Sprite::GetPixelsPerUnit);

}  // namespace

Ref<Sprite> Sprite::Create(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border) {
  // A NaN fails these comparisons too, while an empty rectangle passes.
  const bool inside = rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 &&
                      rect.Max().x <= texture.GetWidth() && rect.Max().y <= texture.GetHeight();
  if (!inside) {
    throw Error("the sprite rectangle ({}, {}, {}, {}) leaves its {} x {} texture", rect.x, rect.y,
                rect.width, rect.height, texture.GetWidth(), texture.GetHeight());
  }
  // The negation refuses NaN as well, which `<= 0` would let through.
  if (!(pixelsPerUnit > 0)) throw Error("a sprite cannot have {} pixels per unit", pixelsPerUnit);
  return MakeAsset<Sprite>(texture, rect, pivot, pixelsPerUnit, border);
}

Sprite::Sprite(Texture& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : _texture(&texture),
      _rect(rect),
      _pivot(pivot * rect.Size()),
      _border(border),
      _pixelsPerUnit(pixelsPerUnit) {
  const Vector2 size = texture.GetSize();
  // `_pivot` is in pixels by now, unlike the parameter. A 64 x 32 rectangle with pivot (0.5, 0.5)
  // has it at (32, 16), which at 100 pixels per unit gives bounds from (-0.32, -0.16) to (0.32,
  // 0.16).
  _bounds = Rect::FromCorners(-_pivot / pixelsPerUnit, (rect.Size() - _pivot) / pixelsPerUnit);
  _outerUv = Rect::FromCorners(rect.Min() / size, rect.Max() / size);
  _innerUv = Rect::FromCorners((rect.Min() + Vector2(border.x, border.y)) / size,
                               (rect.Max() - Vector2(border.z, border.w)) / size);
}

}  // namespace lantern
