#include "engine/ui/graphics/raw_image.h"

#include <cmath>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kRawImageKind = Describe<RawImage, Graphic>("RawImage")
                                .Property("texture", &RawImage::GetTexture, &RawImage::SetTexture)
                                .Property("uvRect", &RawImage::GetUvRect, &RawImage::SetUvRect);

}  // namespace

// By id, so that clearing a texture that has been unloaded still counts as a change.
void RawImage::SetTexture(Texture* texture) {
  if (_texture.GetId() == Handle(texture).GetId()) return;
  _texture = texture;
  SetVerticesDirty();
  SetMaterialDirty();
}

Texture* RawImage::GetMainTexture() const { return _texture ? _texture.Get() : GetMaterialTexture(); }

// Halves go to the even number.
void RawImage::SetNativeSize() {
  const Vector2 size = GetMainTexture()->GetSize() * _uvRect.Size();
  ResizeTo({std::nearbyint(size.x), std::nearbyint(size.y)});
}

void RawImage::OnPopulateMesh(MeshBuilder& builder) {
  builder.AddRect(GetPixelAdjustedRect(), _uvRect, Color32::From(GetColor()));
}

}  // namespace lantern
