// The plainest way to draw textured quads, for the baselines that the renderer is measured against.
#pragma once

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/gl_object.h"
#include "engine/render/render_queue.h"

namespace lantern {

// Made and in use, on the render queue. Its corners are vec4s at location 0: the position on the screen from
// -1 to 1, then the texture coordinates.
inline GlObject UsePlainProgram() {
  GlObject program(GlObject::Type::Program);
  RenderQueue::Record([id = program.GetId()] {
    const GLuint name = GlObject::NameOf(id);
    const auto attach = [&](GLenum stage, const char* code) {
      const GLuint shader = glCreateShader(stage);
      glShaderSource(shader, 1, &code, nullptr);
      glCompileShader(shader);
      glAttachShader(name, shader);
      glDeleteShader(shader);
    };
    attach(GL_VERTEX_SHADER, R"(#version 300 es
      layout(location = 0) in vec4 corner;
      out vec2 uv;
      void main() { gl_Position = vec4(corner.xy, 0.0, 1.0); uv = corner.zw; })");
    // Read at full precision, so that the software renderer may draw its rectangles on their fast path.
    attach(GL_FRAGMENT_SHADER, R"(#version 300 es
      precision highp float;
      uniform highp sampler2D picture;
      in vec2 uv;
      out vec4 color;
      void main() { color = texture(picture, uv); })");
    glLinkProgram(name);
    glUseProgram(name);
  });
  return program;
}

// On the render thread: draws the first `count` corners of the bound buffer as triangles, in calls that the
// software renderer hands to its rasterizer whole, as the client draws. It pairs the triangles of a quad into
// a rectangle only inside one run of at most 4,095 vertices.
inline void DrawPlainCorners(GLsizei count) {
  constexpr GLsizei kCornersPerCall = 682 * 6;
  for (GLsizei first = 0; first < count; first += kCornersPerCall)
    glDrawArrays(GL_TRIANGLES, first, std::min(kCornersPerCall, count - first));
}

}  // namespace lantern
