/*
 * Makes the surfaces that drawing goes to and gets pictures out of them, recording OpenGL ES
 * commands on the render queue instead of issuing them at once. The factories build on one another
 * and leave a new framebuffer bound, so that the records that follow can attach to it. A frame
 * runs through Start, PrepareStencil for passes with masks, then Finish; `_stencilIsClear` carries
 * between them whether a stencil clear can be skipped. A finished picture leaves through
 * ReadPixels or CopyToWindow.
 */
#include "engine/render/render_target.h"

#include <array>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/render/color_storage.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer_profile.h"

namespace lantern {
namespace {

// To the bound framebuffer.
GlObject AttachRenderbuffer(GLenum attachment, GLenum format, int width, int height) {
  // A framebuffer object must be bound by an earlier record, since the window's framebuffer takes
  // no attachments. The new storage has undefined contents until something clears it.
  GlObject buffer(GlObject::Type::Renderbuffer);
  RenderQueue::Record([id = buffer.GetId(), attachment, format, width, height] {
    const unsigned name = GlObject::NameOf(id);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
  });
  return buffer;
}

// Of the bound target, whatever scissor and colour mask the last batch left.
void ClearBound(Color color, GLbitfield buffers) {
  RenderQueue::Record([color, buffers] {
    // glClear heeds both settings, and neither is put back afterwards.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(buffers);
  });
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
  if (!ColorStorage::IsBgra()) {
    target._color = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, width, height);
    return target;
  }
  // Renderbuffers are not made in that order.
  target._color = GlObject(GlObject::Type::Texture);
  RenderQueue::Record([id = target._color.GetId(), width, height] {
    const GLuint name = GlObject::NameOf(id);
    const GLenum format = ColorStorage::GetTextureFormat();
    glBindTexture(GL_TEXTURE_2D, name);
    // Null data reserves storage without filling it. No filter or mipmaps are set: an attachment
    // needs none, though sampling the texture would.
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  });
  return target;
}

// `_color` stays empty, as the target does not own the texture: the caller has to keep it alive.
RenderTarget RenderTarget::ForTexture(GlObject::Id texture, int width, int height) {
  RenderTarget target = WithFramebuffer(width, height);
  RenderQueue::Record([texture] {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GlObject::NameOf(texture), 0);
  });
  return target;
}

void RenderTarget::Bind() const {
  RenderQueue::Record([framebuffer = _framebuffer.GetId(), width = _width, height = _height] {
    glBindFramebuffer(GL_FRAMEBUFFER, GlObject::NameOf(framebuffer));
    glViewport(0, 0, width, height);
  });
}

void RenderTarget::Clear(Color color) { ClearBound(color, GL_COLOR_BUFFER_BIT); }

// In the standard profile, a new off-screen target has no stencil, so its first Start clears
// colour alone and the first PrepareStencil makes and clears the buffer. From the next frame on,
// Start clears both, and the first PrepareStencil returns at once.
void RenderTarget::Start(Color background) {
  Bind();
  const bool withStencil = !RendererProfile::Current().clearsStencilOnlyForMasks && (IsWindow() || _stencil);
  // One clear, so that a tiled graphics processor neither loads the old stencil nor clears it apart.
  ClearBound(background, withStencil ? GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
  _stencilIsClear = withStencil;
}

void RenderTarget::PrepareStencil() {
  // Reading the flag also spends it: a second pass in the same frame finds it false and clears
  // away the first one's masks.
  if (std::exchange(_stencilIsClear, false)) return;
  if (!IsWindow() && !_stencil)
    _stencil = AttachRenderbuffer(GL_STENCIL_ATTACHMENT, GL_STENCIL_INDEX8, _width, _height);
  RenderQueue::Record([] {
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
  });
}

void RenderTarget::Finish() {
  // Invalidated contents are undefined, so a later pass must not take the stencil as clear.
  _stencilIsClear = false;
  if (RendererProfile::Current().clearsStencilOnlyForMasks || (!IsWindow() && !_stencil)) return;
  RenderQueue::Record([framebuffer = _framebuffer.GetId(), window = IsWindow()] {
    // The window's buffers have names of their own.
    const std::array<GLenum, 2> attachments =
        window ? std::array<GLenum, 2>{GL_DEPTH, GL_STENCIL}
               : std::array<GLenum, 2>{GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
    glBindFramebuffer(GL_FRAMEBUFFER, GlObject::NameOf(framebuffer));
    // Colour is not listed, so the picture survives. An attachment that the framebuffer lacks,
    // such as depth off screen, is ignored.
    glInvalidateFramebuffer(GL_FRAMEBUFFER, attachments.size(), attachments.data());
  });
}

Bitmap RenderTarget::ReadPixels() const {
  Bind();
  // The closure below fills this local by reference, so the read must be done before Call returns.
  // Rows arrive bottom first.
  Bitmap bitmap(_width, _height);
  // What is recorded before is drawn before, so this is the picture of the frame asked for.
  RenderQueue::Call(
      [&] { glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data()); });
  return bitmap;
}

void RenderTarget::CopyToWindow(Rect area) const {
  // A blit takes two corners, not a size: {100, 0, 800, 600} becomes (100, 0) and (900, 600).
  const int left = Saturate(area.x), bottom = Saturate(area.y);
  const int right = Saturate(area.Max().x), top = Saturate(area.Max().y);
  RenderQueue::Record([framebuffer = _framebuffer.GetId()] {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GlObject::NameOf(framebuffer));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  });
  // Reaches the window, as glClear acts on the draw framebuffer. It blackens what the picture
  // leaves uncovered and turns off the scissor, which would clip the blit too.
  Clear(Color::Black());
  RenderQueue::Record([width = _width, height = _height, left, bottom, right, top] {
    glBlitFramebuffer(0, 0, width, height, left, bottom, right, top, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  });
}

}  // namespace lantern
