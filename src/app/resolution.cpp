/*
 * Leaves a screen between 680 and 750 pixels high as it is, and otherwise sets a size of nearly
 * the same aspect ratio.
 */
#include "app/resolution.h"

#include "core/logger.h"
#include "engine/host/screen.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr int kLowestHeight = 680;
constexpr int kHighestHeight = 750;
constexpr int kUsualHeight = 720;
constexpr int kLowestWidth = 1280;

bool IsSuitable(int height) { return height >= kLowestHeight && height <= kHighestHeight; }

// A whole fraction of the screen's height scales without blur, so that is tried first.
int ChooseHeight(int screenHeight) {
  int height = screenHeight;
  while (height >= 2 * kLowestHeight) height /= 2;
  // 1440 halves to 720 and is used. 2160 halves to 1080, which is below 1360 and so is not halved
  // again, but is still too high, so 720 is used.
  return IsSuitable(height) ? height : kUsualHeight;
}

int RaiseToEven(int number) { return number + number % 2; }

}  // namespace

void AdaptResolution() {
  const int screenWidth = Screen::GetWidth();
  const int screenHeight = Screen::GetHeight();
  if (IsSuitable(screenHeight)) return Logger::Info("perfect resolution ", screenWidth, "x", screenHeight);

  const double aspect = static_cast<double>(screenWidth) / screenHeight;
  int height = ChooseHeight(screenHeight);
  int width = Saturate(aspect * height);
  // The least width takes precedence over the height range: 1024x768 first gives 960x720, then
  // 1280x960.
  if (width < kLowestWidth) {
    width = kLowestWidth;
    height = Saturate(kLowestWidth / aspect);
  }
  width = RaiseToEven(width);
  height = RaiseToEven(height);

  Screen::SetResolution(width, height, true);
  Logger::Info("set compatible resolution ", width, "x", height);
}

}  // namespace lantern
