/*
 * Turns a sprite into either one quad or up to nine rectangles. A simple renderer fills a draw
 * record through WriteQuad, and SetSprite afterwards patches just the sprite's part of it; a
 * sliced one declines the record, and Draw computes its cells anew from the present size and
 * border. Both paths take bounds and texture coordinates ready made from the sprite.
 */
#include "engine/render/sprite_renderer.h"

#include <array>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kSpriteRendererKind =
    Describe<SpriteRenderer, Renderer>("SpriteRenderer")
        .Property("sprite", &SpriteRenderer::GetSprite, &SpriteRenderer::SetSprite)
        .Property("color", &SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
        .Property("drawMode", &SpriteRenderer::GetDrawMode, &SpriteRenderer::SetDrawMode)
        .Property("size", &SpriteRenderer::GetSize, &SpriteRenderer::SetSize);

// The corners along the diagonal of a three by three grid.
using Grid = std::array<Vector2, 4>;

Grid GridOf(const Rect& outer, const Rect& inner) {
  return {outer.Min(), inner.Min(), inner.Max(), outer.Max()};
}

// Column and row run from 0 to 2, as each cell reaches to the next corner: column 1, row 0 is the
// bottom edge between the left and right borders.
Rect CellOf(const Grid& grid, int column, int row) {
  return Rect::FromCorners({grid[column].x, grid[row].y}, {grid[column + 1].x, grid[row + 1].y});
}

// Borders that do not fit shrink together.
Rect InsideBorder(const Rect& outer, Vector4 border) {
  Vector2 low(border.x, border.y);
  Vector2 high(border.z, border.w);
  for (int axis = 0; axis < 2; ++axis) {
    const float both = low[axis] + high[axis];
    // Two borders of 0.6 on a side of 1 give 1 / 1.2, so each ends at 0.5 and they meet. With room
    // to spare the clamp leaves them as they are, and the test for 0 avoids a division by zero.
    const float fit = both > 0 ? Clamp01(outer.Size()[axis] / both) : 0;
    low[axis] *= fit;
    high[axis] *= fit;
  }
  return Rect::FromCorners(outer.Min() + low, outer.Max() - high);
}

}  // namespace

Rect SpriteRenderer::GetLocalBounds() const {
  if (!_sprite) return {};
  const Rect& own = _sprite->GetBounds();
  if (_drawMode != DrawMode::Sliced || own.width == 0 || own.height == 0) return own;
  // Keeps the pivot at the same fraction of the rectangle: bounds from -0.32 to 0.32 at size 2
  // start at -0.32 / 0.64 * 2 = -1 and end at 1.
  const Vector2 corner = own.Min() / own.Size() * _size;
  return Rect::FromCorners(corner, corner + _size);
}

void SpriteRenderer::SetSprite(Sprite* sprite) {
  if (_sprite.GetId() == (sprite ? sprite->GetId() : ObjectId())) return;
  _sprite = sprite;
  // The animation changes nothing else of a quad. Whether the record holds one follows the draw mode, as
  // WriteQuad says, so that an animation step writes the record without waiting to read it.
  if (_drawMode == DrawMode::Sliced) return;
  if (DrawRecord* record = GetRecord()) WriteSpriteOf(record->quad);
}

// A sliced sprite is several rectangles, which Draw works out.
bool SpriteRenderer::WriteQuad(DrawQuad& quad) const {
  if (_drawMode == DrawMode::Sliced) return false;
  quad.material = GetMaterial();
  quad.color = _color;
  WriteSpriteOf(quad);
  return true;
}

void SpriteRenderer::WriteSpriteOf(DrawQuad& quad) const {
  const Sprite* sprite = _sprite.Get();
  quad.sprite = _sprite;
  quad.texture = sprite ? sprite->GetTexture() : nullptr;
  quad.rect = sprite ? sprite->GetBounds() : Rect();
  quad.uv = sprite ? sprite->GetOuterUv() : Rect();
}

void SpriteRenderer::Draw(Batcher& batcher) {
  const Sprite* sprite = GetSprite();
  if (!sprite) return;
  DrawState state = GetDrawState();
  state.texture = sprite->GetTexture();
  if (!state.texture) return;
  if (_drawMode == DrawMode::Sliced) {
    DrawSliced(batcher, state, *sprite);
  } else {
    batcher.DrawRect(state, sprite->GetBounds(), sprite->GetOuterUv(), GetTransform()->GetLocalToWorld(),
                     _color);
  }
}

void SpriteRenderer::DrawSliced(Batcher& batcher, const DrawState& state, const Sprite& sprite) const {
  const Rect bounds = GetLocalBounds();
  // The border is in pixels: 10 at 100 pixels per unit cover 0.1 units. Only the places shrink
  // when it does not fit; the texture coordinates still span the full border.
  const Grid places = GridOf(bounds, InsideBorder(bounds, sprite.GetBorder() / sprite.GetPixelsPerUnit()));
  const Grid uvs = GridOf(sprite.GetOuterUv(), sprite.GetInnerUv());
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const Rect cell = CellOf(places, column, row);
      // Without a border only the middle cell is left.
      if (cell.width == 0 || cell.height == 0) continue;
      batcher.DrawRect(state, cell, CellOf(uvs, column, row), GetTransform()->GetLocalToWorld(), _color);
    }
  }
}

}  // namespace lantern
