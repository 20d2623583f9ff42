// Tells the application that content met one of the engine's bounds: bounds that no real content reaches,
// there so that no template, text or script can stall the program or exhaust its memory.
#pragma once

#include <functional>
#include <string_view>

namespace lantern {

// Main thread only, and never while a frame is drawn: the listener may run scripts.
class ContentLimits {
 public:
  using Listener = std::function<void(std::string_view text)>;

  // To the listener; to the engine's log while there is none.
  static void Report(std::string_view text);
  static void SetListener(Listener listener);
};

}  // namespace lantern
