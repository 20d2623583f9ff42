// The small device, display and debugging services of scripts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/types.h"

namespace lantern {

class Canvas;

class ToolUtils {
 public:
  // Stored for scripts; the program has no profiler.
  static inline bool enableProfiler = true;

  // "RRGGBB" or "RRGGBBAA", without a '#'. A pair that does not parse is 0; a short text logs an error and
  // gives white.
  static Color GetHexColorToColor(std::string_view hexColor);
  static Vector2 GetfloatToVector2(const std::vector<float>& pos);
  static Vector2 ScreenLeftBottomToMiddle(float x, float y);

  // Logs the time since the last mark.
  static void RecordTime(std::string_view tag);

  static void SetResolution(int width, int height, bool fullScreen);
  static void SetMainCameraOrthographicSize(float size);
  // Switches vertical sync off, which would set the pace otherwise.
  static void SetTargetFrames(int target);
  static void SetQualityLevel(int level);
  static std::string GetSortingLayers();

  // Whether any interface element lies under the pointer.
  static bool IsPointerOverUIObject();
  // The same for one canvas and any point. Throws when the canvas has no ray-caster.
  static bool IsPointerOverUIObject(Canvas& canvas, Vector2 screenPosition);

  static void OpenUrl(std::string_view url);
  static void TextEditorCopy(const std::string& copy);

  // Every blank becomes a no-break space.
  static std::string SetTextReplaceSpace(std::string_view msg);
  // The characters U+3400 to U+4DBF.
  static std::string GetPrefillFontText();
};

}  // namespace lantern
