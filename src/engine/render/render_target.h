// A surface to draw on: the window, or a framebuffer of our own.
#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/gl_object.h"

namespace lantern {

// Everything here needs a graphics context. What it does to the context is recorded on the render queue.
class RenderTarget {
 public:
  RenderTarget() = default;
  static RenderTarget ForWindow(int width, int height);
  static RenderTarget OffScreen(int width, int height);
  static RenderTarget ForTexture(GlObject::Id texture, int width, int height);

  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  bool IsWindow() const { return !_framebuffer; }

  void Bind() const;
  // These two act on the bound target. The stencil buffer is made when it is first cleared.
  static void Clear(Color color);
  void ClearStencil();

  Bitmap ReadPixels() const;
  // Scales the picture into that part of the window.
  void CopyToWindow(Rect area) const;

 private:
  static RenderTarget WithFramebuffer(int width, int height);

  GlObject _framebuffer;
  GlObject _color;
  GlObject _stencil;
  int _width = 0;
  int _height = 0;
};

}  // namespace lantern
