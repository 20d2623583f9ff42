// The line separator of table text.
#pragma once

#include <array>
#include <string_view>

namespace lantern {

struct StringUtil {
  static constexpr std::array<std::string_view, 1> WARP{"\r\n"};
};

}  // namespace lantern
