// A graphic that lays a part of a texture over its rectangle.
#pragma once

#include "engine/ui/graphics/graphic.h"

namespace lantern {

class RawImage : public Graphic {
 public:
  Texture* GetTexture() const { return _texture.Get(); }
  void SetTexture(Texture* texture);
  // (0, 0, 1, 1) is the whole texture.
  Rect GetUvRect() const { return _uvRect; }
  void SetUvRect(const Rect& rect) { ChangeMesh(_uvRect, rect); }

  Texture* GetMainTexture() const override;
  void SetNativeSize() override;

 protected:
  void OnPopulateMesh(MeshBuilder& builder) override;

 private:
  Ref<Texture> _texture;
  Rect _uvRect{0, 0, 1, 1};
};

}  // namespace lantern
