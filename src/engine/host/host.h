// Runs the engine in a window or headless.
#pragma once

#include <memory>

#include "engine/host/options.h"
#include "engine/render/bitmap.h"

namespace lantern {

// One at a time. Make it, build the first scene, and call Run.
class Host {
 public:
  // Throws an Error of one line when the package is missing or nothing can be drawn.
  explicit Host(const Options& options);
  // Calls ShutDownEngine.
  ~Host();

  // Runs frames until the application quits, the window closes, SIGINT or SIGTERM arrives or --frames is
  // reached. Then raises Application::Quitting.
  void Run();

  // The clock's real time, plus what this frame has taken so far. At a fixed step a frame takes no time.
  static double RealTimeNow();

  // The picture as it was last drawn. In a window, call it before the frame is over.
  Bitmap Capture() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> _parts;
};

}  // namespace lantern
