#include "engine/render/render_texture.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kRenderTextureKind = Describe<RenderTexture, Texture>("RenderTexture");

}  // namespace

Ref<RenderTexture> RenderTexture::Create(int width, int height) {
  CheckSize(width, height);
  return MakeAsset<RenderTexture>(width, height);
}

RenderTarget& RenderTexture::GetTarget() {
  // A target without a framebuffer has never been made, or has lost its context.
  if (_target.IsWindow()) {
    Bind();
    _target = RenderTarget::ForTexture(GetGlId(), GetWidth(), GetHeight());
  }
  DropPixels();
  return _target;
}

}  // namespace lantern
