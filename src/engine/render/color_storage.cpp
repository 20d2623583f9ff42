#include "engine/render/color_storage.h"

#include <atomic>
#include <cstring>
#include <string_view>
#include <utility>

#include <GLES3/gl3.h>

#include "engine/render/renderer_profile.h"

namespace lantern {
namespace {

// GL_BGRA_EXT: the header of the extensions does not stand before the one of version 3.
constexpr GLenum kBgra = 0x80E1;

// Read by the main thread as it records uploads, written by the render thread as the context starts.
std::atomic<bool> bgra = false;

bool HasExtension(std::string_view name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint index = 0; index < count; ++index) {
    const GLubyte* text = glGetStringi(GL_EXTENSIONS, index);
    if (text && name == reinterpret_cast<const char*>(text)) return true;
  }
  return false;
}

// Some devices sample pictures of that order but do not draw into them.
bool CanDrawIntoBgra() {
  GLint framebuffer = 0, texture = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
  GLuint probe = 0, target = 0;
  glGenTextures(1, &probe);
  glBindTexture(GL_TEXTURE_2D, probe);
  glTexImage2D(GL_TEXTURE_2D, 0, kBgra, 1, 1, 0, kBgra, GL_UNSIGNED_BYTE, nullptr);
  glGenFramebuffers(1, &target);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glBindTexture(GL_TEXTURE_2D, texture);
  glDeleteFramebuffers(1, &target);
  glDeleteTextures(1, &probe);
  return complete;
}

}  // namespace

void ColorStorage::Detect() {
  bgra = RendererProfile::Current().prefersBgra && HasExtension("GL_EXT_texture_format_BGRA8888") &&
         CanDrawIntoBgra();
}

void ColorStorage::Forget() { bgra = false; }

bool ColorStorage::IsBgra() { return bgra; }

unsigned ColorStorage::GetTextureFormat() { return IsBgra() ? kBgra : GL_RGBA; }

void ColorStorage::CopyForDevice(std::span<const Color32> pixels, std::byte* to) {
  if (!IsBgra()) {
    std::memcpy(to, pixels.data(), pixels.size_bytes());
    return;
  }
  for (const Color32& pixel : pixels) {
    const Color32 swapped{pixel.b, pixel.g, pixel.r, pixel.a};
    std::memcpy(to, &swapped, sizeof swapped);
    to += sizeof swapped;
  }
}

void ColorStorage::ToDeviceOrder(std::span<Color32> pixels) {
  if (!IsBgra()) return;
  for (Color32& pixel : pixels) std::swap(pixel.r, pixel.b);
}

}  // namespace lantern
