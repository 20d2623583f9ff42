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
  // Acts on the bound target.
  static void Clear(Color color);

  // Binds the target and clears it for a frame's drawing, the stencil too where the renderer profile says so.
  void Start(Color background);
  // Readies the stencil for the masks of a pass, which may start from what an earlier pass left. The buffer
  // is made when it is first needed.
  void PrepareStencil();
  // Lets the graphics processor drop what drawing leaves and nothing reads after it: the stencil.
  void Finish();

  Bitmap ReadPixels() const;
  // Scales the picture into that part of the window.
  void CopyToWindow(Rect area) const;

 private:
  static RenderTarget WithFramebuffer(int width, int height);

  GlObject _framebuffer;
  GlObject _color;
  GlObject _stencil;
  // Whether nothing has used the stencil since it was cleared, so a pass's masks may take it as it is.
  bool _stencilIsClear = false;
  int _width = 0;
  int _height = 0;
};

}  // namespace lantern
