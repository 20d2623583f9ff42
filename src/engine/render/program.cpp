/*
 * Puts GLSL programs together from a preamble of feature switches, common vertex and fragment code
 * and a shader's own code, then records the commands that select them and fill their uniforms.
 * Construction waits for the render thread, which links the program and looks up its uniform
 * locations. After that the main thread only reads those locations and records commands that carry
 * copies of them, so drawing never waits here for GL to answer.
 */
#include "engine/render/program.h"

#include <bit>

#include <GLES3/gl3.h>

#include "engine/base/engine_log.h"
#include "engine/render/render_queue.h"

namespace lantern {
namespace {

// Positions arrive in clip space, so nothing transforms them. The locations must match the indices
// in GpuVertex::Declare. The source is passed flat because the fragment code compares it with
// exactly 0.0 and 1.0, which interpolation could miss.
constexpr const char* kVertexCode = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_source;
out vec4 v_color;
out vec2 v_uv;
#if MIXED
flat out float v_source;
#endif

void main() {
  gl_Position = vec4(a_position, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
#if MIXED
  v_source = a_source;
#endif
}
)";

// The software renderer draws axis-aligned rectangles on a fast path of its own when a shader only multiplies
// what it reads: so a single picture is read with full precision (a low precision read converts) and without
// a level, and the flat source exists only where pictures mix. That path reads the colour right only when it
// comes before the texture coordinates.
constexpr const char* kFragmentCode = R"(
precision highp float;
precision highp sampler2D;
in vec4 v_color;
in vec2 v_uv;
#if MIXED
flat in float v_source;
#endif
out vec4 o_color;
uniform sampler2D u_picture;
uniform sampler2D u_glyphs;
uniform sampler2D u_alpha;
uniform mat4 u_colorMatrix;
uniform vec4 u_colorOffset;
uniform float u_saturation;
const vec3 kLuma = vec3(0.299, 0.587, 0.114);

vec4 Shade(vec4 color);

void main() {
  vec4 texel = vec4(1.0);
#if MIXED
#if PICTURE
  if (v_source == 0.0) texel = textureLod(u_picture, v_uv, 0.0);
#endif
#if GLYPHS
  if (v_source == 1.0) texel.a = textureLod(u_glyphs, v_uv, 0.0).r;
#endif
#else
#if PICTURE
  texel = texture(u_picture, v_uv);
#endif
#if GLYPHS
  texel.a = texture(u_glyphs, v_uv).r;
#endif
#endif
#if PREMULTIPLIED
  texel.rgb /= max(texel.a, 0.001);
#endif
#if ALPHA_TEXTURE
  texel.a = texture(u_alpha, v_uv).r;
#endif
#if COLOR_MATRIX
  texel = clamp(u_colorMatrix * texel + u_colorOffset, 0.0, 1.0);
#endif
  // Multiplying by white changes nothing, and costs the software renderer a third of a crowd's frame.
#if TINTED
  texel *= v_color;
#endif
  o_color = Shade(texel);
#if SATURATION
  // Blending is linear, so this equals a pass over the finished picture, without the copy.
  o_color.rgb = mix(vec3(dot(o_color.rgb, kLuma)), o_color.rgb, u_saturation);
#endif
#if DISCARDS_TRANSPARENT
  if (o_color.a < 0.001) discard;
#endif
}
)";

// Defines every switch as 0 or 1, since GLSL ES does not accept an undefined name in #if. For
// kPicture | kTinted, which is 257, PICTURE and TINTED become 1 and the rest, MIXED included, 0.
std::string Preamble(int features) {
  // In the order of Program::Feature.
  constexpr const char* kNames[] = {"PICTURE",       "GLYPHS",       "UNTEXTURED", "ALPHA_TEXTURE",
                                    "PREMULTIPLIED", "COLOR_MATRIX", "SATURATION", "DISCARDS_TRANSPARENT",
                                    "TINTED"};
  // Untextured counts as a source: with kPicture | kUntextured two bits are set, so MIXED is 1,
  // and a vertex whose source is Nothing (2) passes no test in the shader and keeps the white
  // texel.
  const unsigned sources = features & (Program::kPicture | Program::kGlyphs | Program::kUntextured);
  // GLSL wants #version before everything else, so this text has to lead both stages.
  std::string text = fmt::format("#version 300 es\n#define MIXED {:d}\n", std::popcount(sources) > 1);
  // The shift binds tighter than the &, so this takes one bit for each name, from the lowest up. A
  // new feature needs its name at the same place in the list.
  for (int bit = 0; const char* name : kNames)
    text += fmt::format("#define {} {}\n", name, features >> bit++ & 1);
  return text;
}

// Gives the compiler's messages.
std::string AttachStage(GLuint program, GLenum stage, const std::string& code) {
  // The compile status is not asked for here: a stage that failed to compile makes the link fail,
  // and the constructor checks that.
  const GLuint shader = glCreateShader(stage);
  const char* text = code.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  char messages[512] = {};
  glGetShaderInfoLog(shader, sizeof messages, nullptr, messages);
  glAttachShader(program, shader);
  // Only marks the shader for deletion; GL keeps it while it is attached and frees it along with
  // the program.
  glDeleteShader(shader);
  return messages;
}

// With a buffer bound, GL takes the pointer argument as a byte offset into that buffer, hence the
// cast.
void DeclareAttribute(GLuint index, int count, GLenum type, bool normalized, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, type, normalized, sizeof(GpuVertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

void GpuVertex::Declare(size_t first) {
  // Moving the offsets makes index 0 mean the vertex `first`, so a draw can start anywhere in a
  // shared buffer without a base vertex, which GLES 3.0 draw calls do not take.
  const size_t start = first * sizeof(GpuVertex);
  DeclareAttribute(0, 2, GL_FLOAT, false, start + offsetof(GpuVertex, position));
  DeclareAttribute(1, 2, GL_FLOAT, false, start + offsetof(GpuVertex, uv));
  // Normalized, so a byte of 255 reaches the shader as 1.0. The source below is not, so Glyphs
  // arrives as 1.0 and not as 1/255.
  DeclareAttribute(2, 4, GL_UNSIGNED_BYTE, true, start + offsetof(GpuVertex, color));
  DeclareAttribute(3, 1, GL_UNSIGNED_BYTE, false, start + offsetof(GpuVertex, source));
}

Program::Program(const ShaderSource& source, int features) : _gl(GlObject::Type::Program) {
  const std::string preamble = Preamble(features);
  const std::string vertex = preamble + kVertexCode;
  // The shader's code comes last; main reaches it through the declaration of Shade, which that
  // code must define.
  const std::string fragment = preamble + kFragmentCode + std::string(source.code);
  // Waits for the render thread, so that a failure is logged here and the uniforms are known: programs are
  // made once for each set of features.
  std::string messages;
  // Capturing locals by reference works only because Call returns after the command has run.
  // Commands that are merely recorded must capture copies.
  const bool linked = RenderQueue::Call([&, id = _gl.GetId()] {
    const GLuint program = GlObject::NameOf(id);
    AttachStage(program, GL_VERTEX_SHADER, vertex);
    messages = AttachStage(program, GL_FRAGMENT_SHADER, fragment);
    glLinkProgram(program);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // Locations exist only once the program has linked.
    if (linked) FindUniforms(program);
    return linked == GL_TRUE;
  });
  if (!linked) {
    // Emptying the object is what makes Use return false from now on.
    _gl = {};
    EngineLog::Error(fmt::format("the shader {} does not compile: {}", source.name, messages));
  }
}

void Program::FindUniforms(unsigned program) {
  // glUniform1i writes to the program in use, so this has to come first. Sampler units stay with
  // the program, so setting them once is enough.
  glUseProgram(program);
  // A sampler that the features leave unused has location -1, which glUniform ignores, so no
  // switch needs checking. The same holds for the locations kept below.
  glUniform1i(glGetUniformLocation(program, "u_picture"), kPictureUnit);
  glUniform1i(glGetUniformLocation(program, "u_glyphs"), kGlyphUnit);
  glUniform1i(glGetUniformLocation(program, "u_alpha"), kAlphaUnit);
  _colorMatrix = glGetUniformLocation(program, "u_colorMatrix");
  _colorOffset = glGetUniformLocation(program, "u_colorOffset");
  _saturation = glGetUniformLocation(program, "u_saturation");

  GLint count = 0;
  glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
  for (GLint i = 0; i < count; ++i) {
    char name[128] = {};
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(program, i, sizeof name, nullptr, &size, &type, name);
    // The prefix marks the uniforms of the common code. A shader that gave its own uniform such a
    // name would never have it filled.
    if (std::string_view(name).starts_with("u_")) continue;
    _ownUniforms.push_back({name, type, glGetUniformLocation(program, name)});
  }
}

bool Program::Use() const {
  // Captures the id rather than `this`, as the command runs after this returns. The GL name is
  // looked up on the render thread.
  RenderQueue::Record([id = _gl.GetId()] { glUseProgram(GlObject::NameOf(id)); });
  return static_cast<bool>(_gl);
}

void Program::SetColorMatrix(const Matrix4x4& matrix, Vector4 offset) const {
  RenderQueue::Record([matrixAt = _colorMatrix, offsetAt = _colorOffset, matrix, offset] {
    // Not transposed: the 16 floats are read column by column, starting at the first element of
    // the first column.
    glUniformMatrix4fv(matrixAt, 1, GL_FALSE, &matrix[0].x);
    glUniform4fv(offsetAt, 1, &offset.x);
  });
}

void Program::SetSaturation(float saturation) const {
  RenderQueue::Record([at = _saturation, saturation] { glUniform1f(at, saturation); });
}

void Program::SetOwnUniforms(const ShaderValues* material, const ShaderValues* overrides) const {
  if (_ownUniforms.empty()) return;
  static const ShaderValues kUnset;
  _ownValues.clear();
  for (const auto& [name, type, location] : _ownUniforms) {
    // Chosen for each name: if the material has "_Glow" 1 and "_Width" 5 and the overrides only
    // "_Glow" 3, the shader gets 3 and 5. With neither, the getters of an empty ShaderValues
    // supply the value.
    const bool overridden = overrides && overrides->uniforms.contains(name);
    const ShaderValues& values = overridden ? *overrides : material ? *material : kUnset;
    // A uniform of a type not handled below still gets an entry, but the command passes over it.
    OwnValue& value = _ownValues.emplace_back(OwnValue{.type = type, .location = location});
    if (type == GL_FLOAT) {
      value.matrix[0].x = values.GetFloat(name);
    } else if (type == GL_FLOAT_VEC4) {
      value.matrix[0] = values.GetVector(name);
    } else if (type == GL_FLOAT_MAT4) {
      value.matrix = values.GetMatrix(name);
    }
  }
  // The command reads a copy in the queue's storage, because the next call refills _ownValues,
  // perhaps before this command has run.
  RenderQueue::Record([values = RenderQueue::Copy(std::span<const OwnValue>(_ownValues))] {
    // Sends each value on every call, since a uniform otherwise keeps what the last draw with this
    // program gave it.
    for (const OwnValue& value : values) {
      if (value.type == GL_FLOAT) {
        glUniform1f(value.location, value.matrix[0].x);
      } else if (value.type == GL_FLOAT_VEC4) {
        glUniform4fv(value.location, 1, &value.matrix[0].x);
      } else if (value.type == GL_FLOAT_MAT4) {
        glUniformMatrix4fv(value.location, 1, GL_FALSE, &value.matrix[0].x);
      }
    }
  });
}

}  // namespace lantern
