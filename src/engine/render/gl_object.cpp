/*
 * Hands out ids for graphics objects at once, while the GL names behind them are made and deleted
 * by commands recorded for the render thread. The constructor takes an id and records the making;
 * the destructor gives the id back and records the deletion. The free ids and the counter belong
 * to the main thread, the table of names to the render thread, so neither needs a lock. ForgetAll
 * abandons the context and starts both afresh.
 */
#include "engine/render/gl_object.h"

#include <vector>

#include <GLES3/gl3.h>

#include "engine/render/render_queue.h"

namespace lantern {
namespace {

// The main thread's: ids that may be handed out again, since their deletion is recorded before any later use.
std::vector<GlObject::Id> freeIds;
// Starts at 1, as id 0 means no object; the entry for 0 is never generated, so NameOf(0) stays 0.
GlObject::Id nextId = 1;

// The render thread's: names by id.
std::vector<unsigned> names;

unsigned Generate(GlObject::Type type) {
  unsigned name = 0;
  switch (type) {
    case GlObject::Type::Texture: glGenTextures(1, &name); break;
    case GlObject::Type::Framebuffer: glGenFramebuffers(1, &name); break;
    case GlObject::Type::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case GlObject::Type::Buffer: glGenBuffers(1, &name); break;
    case GlObject::Type::VertexArray: glGenVertexArrays(1, &name); break;
    case GlObject::Type::Program: name = glCreateProgram(); break;
  }
  return name;
}

void Delete(GlObject::Type type, unsigned name) {
  switch (type) {
    case GlObject::Type::Texture: glDeleteTextures(1, &name); break;
    case GlObject::Type::Framebuffer: glDeleteFramebuffers(1, &name); break;
    case GlObject::Type::Renderbuffer: glDeleteRenderbuffers(1, &name); break;
    case GlObject::Type::Buffer: glDeleteBuffers(1, &name); break;
    case GlObject::Type::VertexArray: glDeleteVertexArrays(1, &name); break;
    case GlObject::Type::Program: glDeleteProgram(name); break;
  }
}

}  // namespace

GlObject::GlObject(Type type) : _type(type), _context(_currentContext) {
  if (!RenderQueue::IsRunning()) return;
  if (freeIds.empty()) {
    _id = nextId++;
  } else {
    _id = freeIds.back();
    freeIds.pop_back();
  }
  ++_liveCount;
  RenderQueue::Record([type, id = _id] {
    if (names.size() <= id) names.resize(id + 1);
    names[id] = Generate(type);
  });
}

GlObject& GlObject::operator=(GlObject&& other) noexcept {
  // Swapping hands what this object held to `other`, whose destructor deletes it.
  std::swap(_type, other._type);
  std::swap(_id, other._id);
  std::swap(_context, other._context);
  return *this;
}

GlObject::~GlObject() {
  if (!*this) return;
  --_liveCount;
  freeIds.push_back(_id);
  RenderQueue::Record([type = _type, id = _id] {
    Delete(type, NameOf(id));
    if (id < names.size()) names[id] = 0;
  });
}

unsigned GlObject::NameOf(Id id) { return id < names.size() ? names[id] : 0; }

void GlObject::ForgetAll() {
  RenderQueue::Record([] { names.clear(); });
  // Objects made before this now read as empty, so their destructors neither record a deletion nor
  // give back an id that may since belong to a new object.
  ++_currentContext;
  _liveCount = 0;
  freeIds.clear();
  nextId = 1;
}

}  // namespace lantern
