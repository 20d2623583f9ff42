// The device's screen and the resolution at which the picture is drawn.
#pragma once

#include "engine/math/types.h"

namespace lantern {

enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown
};

// The window stands for the device's screen. Without a host it is 1280 × 720.
class Screen {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;
  static constexpr int kHighestQuality = 5;

  struct Device {
    int width = 1280;
    int height = 720;
    int refreshRate = 60;
    float dpi = 96;
  };

  // The drawn picture, in pixels; pointer positions are in these too.
  static int GetWidth();
  static int GetHeight();
  static Vector2 GetSize() { return Vector2(GetWidth(), GetHeight()); }
  // Takes effect at once. Full screen scales the picture to the window; otherwise the window takes its size.
  // A side below 1 leaves the resolution as it is, and one above Texture::kMaxSize is cut to that.
  static void SetResolution(int width, int height, bool fullScreen);
  static bool IsFullScreen();

  static int GetDeviceWidth();
  static int GetDeviceHeight();
  static int GetRefreshRate();
  static float GetDpi();

  // Starts as LandscapeLeft.
  static DeviceOrientation GetDeviceOrientation();
  static void SetDeviceOrientation(DeviceOrientation orientation);

  // Refreshes of the display per frame, 0 to 4. At 0, the clock's target frame rate sets the pace.
  static int GetVSyncCount();
  static void SetVSyncCount(int count);
  // Clamped to 0..kHighestQuality. Every level draws the same picture.
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
  // kNeverSleep holds off the screen saver.
  static int GetSleepTimeout();
  static void SetSleepTimeout(int timeout);

  // For the host: starts afresh on that device, at its full resolution.
  static void Reset(const Device& device);
};

}  // namespace lantern
