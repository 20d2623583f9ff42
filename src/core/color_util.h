// Colours from packed 8-bit channels.
#pragma once

#include <cstdint>

#include "engine/math/types.h"

namespace lantern {

// Divides each packed byte by 255 to get a channel from 0 to 1; FromHexRGB first forces the alpha
// byte to 255, so 0xFF0000 becomes (1, 0, 0, 1).
class ColorUtil {
 public:
  static constexpr Color FromHexARGB(uint32_t color) {
    const auto channel = [color](int shift) { return (color >> shift & 0xFF) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
  }
  static constexpr Color FromHexRGB(uint32_t color) { return FromHexARGB(color | 0xFF000000); }
};

}  // namespace lantern
