// Small texts that persist from one run to the next.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

// Every change replaces the file atomically; a failure to write is logged. Main thread only.
class Preferences {
 public:
  // A missing or damaged file gives an empty store.
  static void Open(std::string path);

  static bool HasKey(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
};

}  // namespace lantern
