// Keeps the frames drawn off screen, where no buffer swap holds the drawing back, from running ahead of the
// rasterizer.
#pragma once

#include <array>

struct __GLsync;

namespace lantern {

class FrameFences {
 public:
  // Frames handed to the rasterizer that may not be drawn yet; the render thread draws one while the
  // rasterizer finishes the one before.
  static constexpr int kInFlight = 2;

  FrameFences() = default;
  FrameFences(const FrameFences&) = delete;
  FrameFences& operator=(const FrameFences&) = delete;
  ~FrameFences();

  // Records the end of a frame: once kInFlight frames are in flight, the render thread waits for the oldest.
  void EndFrame();

 private:
  // The render thread's alone, oldest first.
  std::array<__GLsync*, kInFlight> _fences{};
  int _count = 0;
};

}  // namespace lantern
