// The scripts' frequent entry points, looked up once for each start.
#pragma once

#include <string_view>

namespace lantern {

// A call does nothing outside Init and UnInit, or when the scripts did not define its function.
class GameLuaHelper {
 public:
  // Throws when the scripts have no table GameLuaInterface.
  static void Init();
  static void UnInit();
  static bool Inited();

  static void Update(float time, float realtimeSinceStartup, int frameCount);
  static void LogicUpdate(float time, float realtimeSinceStartup, int frameCount);
  static void OnHeadPanelLoadComplete(std::string_view resName);
  static void OnAnyTouch(double time);
  static void OnMapThumbnailShow();
};

}  // namespace lantern
