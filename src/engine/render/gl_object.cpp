#include "engine/render/gl_object.h"

#include <GLES3/gl3.h>

namespace lantern {

GlObject::GlObject(Type type) : _type(type), _context(_currentContext) {
  switch (type) {
    case Type::Texture: glGenTextures(1, &_name); break;
    case Type::Framebuffer: glGenFramebuffers(1, &_name); break;
    case Type::Renderbuffer: glGenRenderbuffers(1, &_name); break;
    case Type::Buffer: glGenBuffers(1, &_name); break;
    case Type::VertexArray: glGenVertexArrays(1, &_name); break;
    case Type::Program: _name = glCreateProgram(); break;
  }
  if (*this) ++_liveCount;
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
  std::swap(_type, other._type);
  std::swap(_name, other._name);
  std::swap(_context, other._context);
  return *this;
}

GlObject::~GlObject() {
  if (!*this) return;
  --_liveCount;
  switch (_type) {
    case Type::Texture: glDeleteTextures(1, &_name); break;
    case Type::Framebuffer: glDeleteFramebuffers(1, &_name); break;
    case Type::Renderbuffer: glDeleteRenderbuffers(1, &_name); break;
    case Type::Buffer: glDeleteBuffers(1, &_name); break;
    case Type::VertexArray: glDeleteVertexArrays(1, &_name); break;
    case Type::Program: glDeleteProgram(_name); break;
  }
}

void GlObject::ForgetAll() {
  ++_currentContext;
  _liveCount = 0;
}

}  // namespace lantern
