/*
 * Compares the steps taken with the steps due by the game clock, and divides counted frames by the
 * time they took.
 */
#include "app/frame_pacing.h"

#include <utility>

#include "core/logger.h"
#include "engine/base/number_text.h"
#include "engine/math/scalar.h"

namespace lantern {

bool StepCounter::Advance(float time) {
  const int target = Saturate(time * _rate);
  if (target <= _count) return false;
  // With a limit of 11 and a count of 20, target 30 gives 21, but target 31 jumps to 31.
  _count = target - _count >= _droppedBacklog ? target : _count + 1;
  return true;
}

void FrameRateWatch::Update(float time) {
  constexpr float kToleratedFall = 10;
  const float elapsed = time - _lastFPSUpdateTime;
  if (!(elapsed > 1)) return;

  const float lastFps = std::exchange(_fps, static_cast<float>(_renderFrameCount) / elapsed);
  _renderFrameCount = 0;
  _lastFPSUpdateTime = time;
  if (lastFps - _fps > kToleratedFall) {
    Logger::Warn("Fps fall off: ", FixedText(lastFps, 1), " to ", FixedText(_fps, 1));
  }
}

}  // namespace lantern
