#include "engine/render/render_target.h"

#include <GLES3/gl3.h>

namespace lantern {
namespace {

GlObject AttachRenderbuffer(GLenum attachment, GLenum format, int width, int height) {
  GlObject buffer(GlObject::Type::Renderbuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer.GetName());
  glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.GetName());
  return buffer;
}

}  // namespace

RenderTarget RenderTarget::ForWindow(int width, int height) {
  RenderTarget target;
  target._width = width;
  target._height = height;
  return target;
}

RenderTarget RenderTarget::WithFramebuffer(int width, int height) {
  RenderTarget target = ForWindow(width, height);
  target._framebuffer = GlObject(GlObject::Type::Framebuffer);
  target.Bind();
  return target;
}

RenderTarget RenderTarget::OffScreen(int width, int height) {
  RenderTarget target = WithFramebuffer(width, height);
  target._color = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height);
  return target;
}

RenderTarget RenderTarget::ForTexture(unsigned texture, int width, int height) {
  RenderTarget target = WithFramebuffer(width, height);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return target;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer.GetName());
  glViewport(0, 0, _width, _height);
}

void RenderTarget::Clear(Color color) {
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTarget::ClearStencil() {
  if (!IsWindow() && !_stencil)
    _stencil = AttachRenderbuffer(GL_STENCIL_ATTACHMENT, GL_STENCIL_INDEX8, _width, _height);
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_STENCIL_BUFFER_BIT);
}

Bitmap RenderTarget::ReadPixels() const {
  Bind();
  Bitmap bitmap(_width, _height);
  glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  return bitmap;
}

void RenderTarget::CopyToWindow(Rect area) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer.GetName());
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  Clear(Color::Black());
  glBlitFramebuffer(0, 0, _width, _height, Saturate(area.x), Saturate(area.y), Saturate(area.Max().x),
                    Saturate(area.Max().y), GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

}  // namespace lantern
