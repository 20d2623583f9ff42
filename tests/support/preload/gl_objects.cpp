// Preloaded into the client, it counts the objects that live in its graphics context: textures, buffers,
// framebuffers, renderbuffers, vertex arrays, programs and shaders. The count is kept as one line of text at
// the start of the file that GL_OBJECTS_FILE names, rewritten at every change.
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>

#include <GLES3/gl3.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Different families may use the same name, such as texture 1 and buffer 1, so each needs its own
// set. kFamilies must stay last, as it sizes the array.
enum Family {
  kTextures,
  kBuffers,
  kFramebuffers,
  kRenderbuffers,
  kVertexArrays,
  kPrograms,
  kShaders,
  kFamilies
};

// Guards the sets and the rewriting of the file: Add and Remove hold it through Report.
std::mutex lock;
std::set<GLuint> live[kFamilies];

// RTLD_NEXT looks past this library to the next definition of the symbol; a plain call by name
// would come back to the wrapper here.
template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

// Call with the lock held. The file is opened at the first change, and without a path the
// descriptor stays -1 and nothing is written.
void Report() {
  static const int file = [] {
    const char* path = getenv("GL_OBJECTS_FILE");
    return path ? open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644) : -1;
  }();
  if (file < 0) return;
  size_t count = 0;
  for (const std::set<GLuint>& family : live) count += family.size();
  char line[24];
  // The padding keeps the line at 13 bytes, so going from 10 to 9 leaves no old digit behind,
  // though the file is never truncated.
  const int length = snprintf(line, sizeof line, "%12zu\n", count);
  if (pwrite(file, line, length, 0) != length) return;
}

void Add(Family family, GLsizei count, const GLuint* names) {
  const std::scoped_lock guard(lock);
  for (GLsizei i = 0; i < count; ++i) {
    // Zero names no new object: glCreateProgram and glCreateShader return it on failure.
    if (names[i] != 0) live[family].insert(names[i]);
  }
  Report();
}

void Remove(Family family, GLsizei count, const GLuint* names) {
  const std::scoped_lock guard(lock);
  // Erasing a name that is not in the set, such as 0 or one already deleted, changes nothing.
  for (GLsizei i = 0; i < count; ++i) live[family].erase(names[i]);
  Report();
}

}  // namespace

// Names are added after the real call, which fills them in, but removed before it: once freed, a
// name may be given out again on another thread, and a late removal would drop the new object.
#define COUNTED_PAIR(family, generate, remove)                            \
  void generate(GLsizei count, GLuint* names) {                           \
    static const auto real = Next<void(GLsizei, GLuint*)>(#generate);     \
    real(count, names);                                                   \
    Add(family, count, names);                                            \
  }                                                                       \
  void remove(GLsizei count, const GLuint* names) {                       \
    static const auto real = Next<void(GLsizei, const GLuint*)>(#remove); \
    Remove(family, count, names);                                         \
    real(count, names);                                                   \
  }

extern "C" {

COUNTED_PAIR(kTextures, glGenTextures, glDeleteTextures)
COUNTED_PAIR(kBuffers, glGenBuffers, glDeleteBuffers)
COUNTED_PAIR(kFramebuffers, glGenFramebuffers, glDeleteFramebuffers)
COUNTED_PAIR(kRenderbuffers, glGenRenderbuffers, glDeleteRenderbuffers)
COUNTED_PAIR(kVertexArrays, glGenVertexArrays, glDeleteVertexArrays)

GLuint glCreateProgram() {
  static const auto real = Next<GLuint()>("glCreateProgram");
  const GLuint name = real();
  Add(kPrograms, 1, &name);
  return name;
}

void glDeleteProgram(GLuint name) {
  static const auto real = Next<void(GLuint)>("glDeleteProgram");
  Remove(kPrograms, 1, &name);
  real(name);
}

GLuint glCreateShader(GLenum type) {
  static const auto real = Next<GLuint(GLenum)>("glCreateShader");
  const GLuint name = real(type);
  Add(kShaders, 1, &name);
  return name;
}

void glDeleteShader(GLuint name) {
  static const auto real = Next<void(GLuint)>("glDeleteShader");
  Remove(kShaders, 1, &name);
  real(name);
}

}  // extern "C"
