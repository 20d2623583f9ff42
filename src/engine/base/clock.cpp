#include "engine/base/clock.h"

#include <algorithm>

#include "engine/base/scope_exit.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

// Keeps time finite whatever scale a script asks for.
constexpr float kMaxScale = 1e6f;
// After a long stall, such as a suspended machine, the older physics steps are dropped.
constexpr double kMaxPhysicsBacklog = 10;

}  // namespace

void Clock::SetScale(float scale) { _scale = Clamp(scale, 0.0f, kMaxScale); }

void Clock::Advance(double realSeconds) {
  ++_frame;
  _realTime += realSeconds;
  _time += realSeconds * _scale;
  _realDelta = static_cast<float>(realSeconds);
  _delta = static_cast<float>(realSeconds * _scale);
}

void Clock::RunPhysicsSteps(void (*step)()) {
  constexpr double kStep = 0.02;
  static_assert(static_cast<float>(kStep) == kPhysicsStep);
  _inPhysicsStep = true;
  const ScopeExit leave([] { _inPhysicsStep = false; });
  _physicsTime = std::max(_physicsTime, _time - kMaxPhysicsBacklog);
  while (HasReached(_time, _physicsTime + kStep)) {
    _physicsTime += kStep;
    step();
  }
}

}  // namespace lantern
