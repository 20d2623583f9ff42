// Tells the application that content met one of the engine's bounds: bounds that no real content reaches,
// there so that no template, text or script can stall the program or exhaust its memory.
#pragma once

#include <functional>
#include <string_view>

namespace lantern {

// Main thread only.
class ContentLimits {
 public:
  using Listener = std::function<void(std::string_view text)>;

  // To the listener, or to the engine's log while there is none; a text that was told lately is not told
  // again, so that a bound met at every frame does not fill the log.
  static void Report(std::string_view text);
  static void SetListener(Listener listener);
};

}  // namespace lantern
