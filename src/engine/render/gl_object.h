// Ownership of something that lives in the graphics context.
#pragma once

#include <cstdint>
#include <utility>

namespace lantern {

// The main thread knows it by an id of its own, which the render thread maps to the context's name: the name
// is made there, after the main thread has gone on. Making and deleting it are commands on the render queue,
// so they keep their order with the uploads and draws around them. Reads as empty once its context is gone,
// so it may outlive the host.
class GlObject {
 public:
  enum class Type { Texture, Framebuffer, Renderbuffer, Buffer, VertexArray, Program };
  using Id = uint32_t;

  GlObject() = default;
  // Needs a context.
  explicit GlObject(Type type);
  GlObject(GlObject&& other) noexcept { *this = std::move(other); }
  GlObject& operator=(GlObject&& other) noexcept;
  ~GlObject();

  // 0 stands for the context's own 0: the window's framebuffer, or nothing.
  Id GetId() const { return _context == _currentContext ? _id : 0; }
  explicit operator bool() const { return GetId() != 0; }

  // On the render thread: the context's name for an id.
  static unsigned NameOf(Id id);

  static int LiveCount() { return _liveCount; }
  // The context is about to go, and takes every object with it.
  static void ForgetAll();

 private:
  static inline unsigned _currentContext = 1;
  static inline int _liveCount = 0;

  Type _type = Type::Texture;
  Id _id = 0;
  unsigned _context = 0;
};

}  // namespace lantern
