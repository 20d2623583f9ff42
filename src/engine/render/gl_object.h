// Ownership of something that lives in the graphics context.
#pragma once

#include <utility>

namespace lantern {

// Reads as empty once its context is gone, so it may outlive the host.
class GlObject {
 public:
  enum class Type { Texture, Framebuffer, Renderbuffer, Buffer, VertexArray, Program };

  GlObject() = default;
  // Needs a context.
  explicit GlObject(Type type);
  GlObject(GlObject&& other) noexcept { *this = std::move(other); }
  GlObject& operator=(GlObject&& other) noexcept;
  ~GlObject();

  unsigned GetName() const { return _context == _currentContext ? _name : 0; }
  explicit operator bool() const { return GetName() != 0; }

  static int LiveCount() { return _liveCount; }
  // The context is about to go, and takes every object with it.
  static void ForgetAll();

 private:
  static inline unsigned _currentContext = 1;
  static inline int _liveCount = 0;

  Type _type = Type::Texture;
  unsigned _name = 0;
  unsigned _context = 0;
};

}  // namespace lantern
