/*
 * Computes a stretch or one time step from plain numbers; the caller keeps `speed` between steps
 * and applies the returned distance.
 */
#include "engine/ui/controls/scroll_physics.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr float kRubberGive = 0.55f;
constexpr float kRestSpeed = 1;
constexpr float kRestGap = 0.1f;
constexpr float kShortestSpringSeconds = 0.0001f;

}  // namespace

float RubberBand(float overshoot, float viewSize) {
  if (!(viewSize > 0)) return 0;
  // With a view of 100, an overshoot of 100 gives about 35.5.
  return std::copysign((1 - 1 / (std::abs(overshoot) * kRubberGive / viewSize + 1)) * viewSize, overshoot);
}

float SpringStep(float gap, float& speed, float springSeconds, float seconds) {
  const float stiffness = 2 / std::max(kShortestSpringSeconds, springSeconds);
  const float decay = std::exp(-stiffness * seconds);
  const float drift = (speed - stiffness * gap) * seconds;
  const float gapLeft = (gap - drift) * decay;
  speed = (speed - stiffness * drift) * decay;
  // Once the gap is closed, crossed or too small to matter, the step covers exactly the rest and
  // the spring stops.
  if (gapLeft * gap > 0 && std::abs(gapLeft) > kRestGap) return gap - gapLeft;
  speed = 0;
  return gap;
}

float CoastStep(float& speed, float rate, float seconds) {
  // The power makes two half steps slow as much as one whole.
  speed *= std::pow(Clamp01(rate), seconds);
  if (std::abs(speed) < kRestSpeed || !std::isfinite(speed)) speed = 0;
  return speed * seconds;
}

}  // namespace lantern
