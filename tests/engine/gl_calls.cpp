/*
 * Defines three OpenGL functions under their own names, so that calls land here first, are
 * recorded and then go on to the real function. The records are kept in globals under one lock,
 * because the calls and the tests that take the records can be on different threads. Taking a
 * record empties it.
 */
#include "gl_calls.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <utility>

#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <fmt/format.h>

namespace lantern {
namespace {

std::mutex lock;
std::vector<std::string> calls;
size_t texelsUploaded = 0;

// RTLD_NEXT searches the libraries after this program, which skips the definitions below; a plain
// lookup could find them and recurse.
template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Names follow the order of the table, not of the call, so stencil and depth given in that order
// still read "depth stencil". Values without an entry in the table are left out.
void Note(std::string_view action, std::span<const std::pair<GLenum, std::string_view>> names,
          std::span<const GLenum> given) {
  std::string call(action);
  for (const auto& [value, name] : names) {
    if (std::ranges::find(given, value) != given.end()) call += fmt::format(" {}", name);
  }
  const std::scoped_lock guard(lock);
  calls.push_back(std::move(call));
}

}  // namespace

std::vector<std::string> TakeGlCalls() {
  const std::scoped_lock guard(lock);
  return std::exchange(calls, {});
}

size_t TakeTexelsUploaded() {
  const std::scoped_lock guard(lock);
  return std::exchange(texelsUploaded, 0);
}

}  // namespace lantern

// This program's own definitions come before the library's, for the engine's calls as well.
extern "C" {

void glClear(GLbitfield mask) {
  static const auto real = lantern::Next<void(GLbitfield)>("glClear");
  constexpr std::pair<GLenum, std::string_view> kBuffers[]{
      {GL_COLOR_BUFFER_BIT, "colour"}, {GL_DEPTH_BUFFER_BIT, "depth"}, {GL_STENCIL_BUFFER_BIT, "stencil"}};
  // The mask holds several bits at once, while Note looks for whole values, so it is split first.
  std::vector<GLenum> given;
  for (const auto& [bit, name] : kBuffers) {
    if (mask & bit) given.push_back(bit);
  }
  lantern::Note("clear", kBuffers, given);
  real(mask);
}

void glInvalidateFramebuffer(GLenum target, GLsizei count, const GLenum* attachments) {
  static const auto real = lantern::Next<void(GLenum, GLsizei, const GLenum*)>("glInvalidateFramebuffer");
  // The default framebuffer and framebuffer objects use different constants for the same buffers;
  // both get the same names.
  constexpr std::pair<GLenum, std::string_view> kAttachments[]{
      {GL_COLOR, "colour"},           {GL_DEPTH, "depth"},
      {GL_STENCIL, "stencil"},        {GL_COLOR_ATTACHMENT0, "colour"},
      {GL_DEPTH_ATTACHMENT, "depth"}, {GL_STENCIL_ATTACHMENT, "stencil"}};
  lantern::Note("let go", kAttachments, {attachments, static_cast<size_t>(count)});
  real(target, count, attachments);
}

void glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                     GLenum format, GLenum type, const void* pixels) {
  static const auto real =
      lantern::Next<void(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*)>(
          "glTexSubImage2D");
  {
    // The block ends before the real call, so the lock isn't held during the upload.
    const std::scoped_lock guard(lantern::lock);
    lantern::texelsUploaded += static_cast<size_t>(width) * static_cast<size_t>(height);
  }
  real(target, level, x, y, width, height, format, type, pixels);
}

}  // extern "C"
