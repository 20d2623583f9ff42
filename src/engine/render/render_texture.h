// A texture that a camera draws into.
#pragma once

#include "engine/render/render_target.h"
#include "engine/render/texture.h"

namespace lantern {

// Transparent until it is drawn into. Its pixels can be read but not written.
class RenderTexture final : public Texture {
 public:
  // Throws for a side below 1 or above kMaxSize.
  static Ref<RenderTexture> Create(int width, int height);

  // For the renderer.
  RenderTarget& GetTarget();

  RenderTexture(int width, int height) : Texture(Format::Target, width, height) {}

 private:
  RenderTarget _target;
};

}  // namespace lantern
