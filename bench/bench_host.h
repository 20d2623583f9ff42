// A headless host for the benchmarks that draw.
#pragma once

#include <filesystem>

#include <GLES3/gl3.h>

#include "engine/host/host.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer_profile.h"

namespace lantern {

// 1280 × 720. RunFrame draws while it lives, and its end empties the scene.
class BenchHost : public Host {
 public:
  BenchHost()
      : Host({.package = std::filesystem::temp_directory_path(),
              .data = std::filesystem::temp_directory_path() / "lantern-bench",
              .headless = true}) {}
};

// The draw calls that one batch of so many quads takes in the renderer profile of the running host.
inline double CallsOfOneBatch(int64_t quads) {
  return RendererProfile::Current().DrawCallsFor(static_cast<int>(quads * 6));
}

// Waits until the rasterizer has drawn everything recorded so far.
inline void WaitUntilDrawn() {
  RenderQueue::Call([] { glFinish(); });
}

}  // namespace lantern
