// Draws a sprite in the world.
#pragma once

#include "engine/base/prefetch.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace lantern {

// The sprite's pivot lies on the object's origin.
class SpriteRenderer final : public Renderer {
 public:
  enum class DrawMode {
    Simple,  // at the sprite's own size
    Sliced,  // at the renderer's size, with the border unstretched
  };

  Sprite* GetSprite() const { return _sprite.Get(); }
  void SetSprite(Sprite* sprite);
  Color GetColor() const { return _color; }
  void SetColor(Color color) {
    _color = color;
    QuadChanged();
  }
  DrawMode GetDrawMode() const { return _drawMode; }
  void SetDrawMode(DrawMode mode) {
    _drawMode = mode;
    QuadChanged();
  }
  // In units.
  Vector2 GetSize() const { return _size; }
  void SetSize(Vector2 size) { _size = size; }

  // What it covers in the object's own space; empty without a sprite.
  Rect GetLocalBounds() const;

  // Asks for what SetSprite reads of the renderer itself, ahead of a pass that sets many; its record is
  // found from that, with PrefetchRecord, a step later.
  void PrefetchSpriteChange() const {
    // Read, since that part is what finds the record.
    ReadAhead(static_cast<const Drawable*>(this));
    PrefetchObject(static_cast<const Drawable*>(this));
    PrefetchRange(&_sprite, &_drawMode + 1);
  }

 private:
  bool WriteQuad(DrawQuad& quad) const override;
  void WriteSpriteOf(DrawQuad& quad) const;
  void Draw(Batcher& batcher) override;
  void DrawSliced(Batcher& batcher, const DrawState& state, const Sprite& sprite) const;

  Ref<Sprite> _sprite;
  DrawMode _drawMode = DrawMode::Simple;  // beside the sprite, which SetSprite reads with it
  Color _color = Color::White();
  Vector2 _size{1, 1};
};

}  // namespace lantern
