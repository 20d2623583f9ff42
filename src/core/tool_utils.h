// The small device, display and debugging services of scripts, as far as the host uses them too.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/types.h"

namespace lantern {

class ToolUtils {
 public:
  // "RRGGBB" or "RRGGBBAA", without a '#'. A pair that does not parse is 0; a short text logs an error and
  // gives white.
  static Color GetHexColorToColor(std::string_view hexColor);
  // Whether any interface element lies under the pointer.
  static bool IsPointerOverUIObject();
  static void TextEditorCopy(const std::string& copy);
};

}  // namespace lantern
