/*
 * Bounds how far drawing runs ahead by putting a GL fence after each frame's commands and, once
 * two are outstanding, waiting for the oldest before the next is placed.
 */
#include "engine/render/frame_fences.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/render_queue.h"

namespace lantern {

FrameFences::~FrameFences() {
  RenderQueue::Call([this] {
    for (GLsync fence : std::span(_fences).first(_count)) glDeleteSync(fence);
    _count = 0;
  });
}

void FrameFences::EndFrame() {
  RenderQueue::Record([this] {
    if (_count == kInFlight) {
      constexpr GLuint64 kSecond = 1'000'000'000;
      while (glClientWaitSync(_fences[0], GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) == GL_TIMEOUT_EXPIRED) {
      }
      glDeleteSync(_fences[0]);
      std::shift_left(_fences.begin(), _fences.end(), 1);
      --_count;
    }
    // A failed glFenceSync gives null, which is not stored, so that frame goes uncounted.
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) _fences[_count++] = fence;
    glFlush();
  });
}

}  // namespace lantern
