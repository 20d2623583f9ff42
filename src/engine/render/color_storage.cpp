#include "engine/render/color_storage.h"

#include <atomic>
#include <cstring>
#include <string_view>

#include <GLES3/gl3.h>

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

}  // namespace

void ColorStorage::Detect() { bgra = HasExtension("GL_EXT_texture_format_BGRA8888"); }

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

}  // namespace lantern
