// A headless host for the benchmarks that draw.
#pragma once

#include <filesystem>

#include <GLES3/gl3.h>

#include "engine/host/host.h"
#include "engine/render/render_queue.h"

namespace lantern {

// 1280 × 720. RunFrame draws while it lives, and its end empties the scene.
class BenchHost : public Host {
 public:
  BenchHost()
      : Host({.package = std::filesystem::temp_directory_path(),
              .data = std::filesystem::temp_directory_path() / "lantern-bench",
              .headless = true}) {}
};

// Waits until the rasterizer has drawn everything recorded so far.
inline void WaitUntilDrawn() {
  RenderQueue::Call([] { glFinish(); });
}

}  // namespace lantern
