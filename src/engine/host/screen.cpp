/*
 * Holds the screen's settings in one state that the setters change and the getters read. Nothing
 * here touches a window: whoever shows the picture has to read the settings and follow them.
 */
#include "engine/host/screen.h"

#include <algorithm>

#include "engine/render/texture.h"

namespace lantern {
namespace {

constexpr int kMaxVSyncCount = 4;

struct State {
  Screen::Device device;
  // Copied from the device, which must therefore be declared before both sides.
  int width = device.width;
  int height = device.height;
  bool fullScreen = true;
  DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
  int vSyncCount = 0;
  int qualityLevel = Screen::kHighestQuality;
  int sleepTimeout = Screen::kSystemSleep;
};

// Initialized at compile time, so other static initializers can already use it.
constinit State state;

}  // namespace

int Screen::GetWidth() { return state.width; }
int Screen::GetHeight() { return state.height; }

void Screen::SetResolution(int width, int height, bool fullScreen) {
  // Set before the sides are checked, so a call with a side below 1 still switches the mode.
  state.fullScreen = fullScreen;
  if (width < 1 || height < 1) return;
  state.width = std::min(width, Texture::kMaxSize);
  state.height = std::min(height, Texture::kMaxSize);
}

bool Screen::IsFullScreen() { return state.fullScreen; }

int Screen::GetDeviceWidth() { return state.device.width; }
int Screen::GetDeviceHeight() { return state.device.height; }
int Screen::GetRefreshRate() { return state.device.refreshRate; }
float Screen::GetDpi() { return state.device.dpi; }

DeviceOrientation Screen::GetDeviceOrientation() { return state.orientation; }
void Screen::SetDeviceOrientation(DeviceOrientation orientation) { state.orientation = orientation; }

int Screen::GetVSyncCount() { return state.vSyncCount; }
void Screen::SetVSyncCount(int count) { state.vSyncCount = Clamp(count, 0, kMaxVSyncCount); }

int Screen::GetQualityLevel() { return state.qualityLevel; }
void Screen::SetQualityLevel(int level) { state.qualityLevel = Clamp(level, 0, kHighestQuality); }

int Screen::GetSleepTimeout() { return state.sleepTimeout; }
void Screen::SetSleepTimeout(int timeout) { state.sleepTimeout = timeout; }

// Only the device is given; the resolution follows from it and the other settings return to their
// defaults.
void Screen::Reset(const Device& device) { state = {device}; }

}  // namespace lantern
