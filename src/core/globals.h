// The constants that the framework's subsystems share.
#pragma once

#include <string_view>

namespace lantern {

struct KGlobals {
  static constexpr int DEPTH_MAP_THUMBNAIL = 0;
  static constexpr int DEPTH_MAP = 100;
  static constexpr int DEPTH_MAP_EFFECT = 200;
  static constexpr int DEPTH_SHADOW = 200;
  static constexpr int DEPTH_UNITS = 1000;
  static constexpr int DEPTH_EFFECT_OFFSET = 10;

  static constexpr int FRAMEWORK_FPS = 30;
  static constexpr int LOGIC_FPS = 10;
  static constexpr float ANIMATOR_INTERVAL = 1.0f / FRAMEWORK_FPS;

  static constexpr int MISSILE_Y_OFFSET = -50;
  static constexpr int EFFECT_MAX_NUMBER = 10;
  static constexpr std::string_view EFFECT_LAYER_DEFAULT = "Default";

  // Sets of characters, any one of which separates.
  static constexpr std::string_view LINE_SEPARATOR = "\r\n";
  static constexpr std::string_view TAB_SEPARATOR = "\t";
  static constexpr std::string_view PATH_SEPARATOR = "\\/";
};

struct CodeVersion {
  static constexpr std::string_view version = "1.0.29307";
};

}  // namespace lantern
