// The class on which scripts read the facts of the device, its screen and its graphics.
#pragma once

#include <string>

namespace lantern {

// Most of its properties are those of Machine and Graphics, under the names that scripts know.
class SystemInfoHelper {
 public:
  // "1280 x 720 @ 60Hz"
  static std::string GetResolution();
  static std::string GetDpi();
};

}  // namespace lantern
