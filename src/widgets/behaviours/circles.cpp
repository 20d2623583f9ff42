/*
 * Holds two scene behaviours. One turns its transform about z at each physics step until a set
 * time has passed, and then calls a script function once; enabling starts it, and a tasklet drives
 * it by calling Step until that returns false. The other spreads its first children evenly on a
 * circle, and does so only when Reposition is called.
 */
#include "widgets/behaviours/circles.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "engine/math/scalar.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"

namespace lantern {

// The angle is not reset, so a new spin goes on from where the last one stopped.
void CricleAround::OnEnable() {
  _timer = 0;
  _stopped = false;
  Circle();
}

void CricleAround::Circle() { StartTasklet(Spin(this), this); }

// The handle is tested before every step, because the spinner may be gone after a wait.
Tasklet CricleAround::Spin(Handle<CricleAround> spinner) {
  while (spinner && spinner->Step()) co_await PhysicsStep();
}

bool CricleAround::Step() {
  if (_stopped) return false;
  const float seconds = Clock::Delta();
  _currentAngle -= speed * seconds;
  GetTransform()->SetLocalEulerAngles({0, 0, _currentAngle});
  _timer += seconds;
  if (_timer >= needTime) {
    _timer = 0;
    // Set before the callback runs, so that a restart made in it is not undone here.
    _stopped = true;
    // Out first: the callback may set another one, or enable the spinner again.
    const LuaFunction callback = std::exchange(_rotationCallBack, nullptr);
    if (callback && !callback.IsExpired()) callback.Call();
  }
  // True even on the step that finishes; the next call sees the flag and ends the loop.
  return true;
}

void AutoCricle::Reposition() {
  Transform& self = *GetTransform();
  if (self.GetChildCount() < count) return EngineLog::Error("nCount > nChildCount");
  // Must come before the division by count; a negative count passes the check above.
  if (count <= 0) return;
  // In float throughout: in double the products near the axes come out a hair short, and truncate to 99.
  const float step = 6.2831855f / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    // Degrees become radians, then each child adds an equal share: 4 children at radius 100 from
    // angle 0 land at (100, 0), (0, 100), (-100, 0) and (0, -100).
    const float angle = beginAngle * 0.017453292f + step * static_cast<float>(i);
    const float x = std::cos(angle) * static_cast<float>(radius);
    const float y = std::sin(angle) * static_cast<float>(radius);
    // Truncated toward zero; a NaN or huge angle or radius must not make that undefined.
    self.GetChild(i)->SetLocalPosition({static_cast<float>(Saturate(x)), static_cast<float>(Saturate(y)), 0});
  }
}

namespace {

const Kind& kCricleAroundKind =
    Describe<CricleAround, Component>("CricleAround")
        .Exported()
        .Field("speed", &CricleAround::speed)
        .Field("needTime", &CricleAround::needTime)
        .Derived("rotationCallBack", &CricleAround::GetRotationCallBack, &CricleAround::SetRotationCallBack)
        .Method("Circle", &CricleAround::Circle)
        .Method("OnEnable", &CricleAround::OnEnable)
        .Method("OnDisable", &CricleAround::OnDisable)
        .Method("OnDestroy", &CricleAround::OnDestroy);

// The fields are bound directly, so setting one moves nothing until Reposition is called.
const Kind& kAutoCricleKind = Describe<AutoCricle, Component>("AutoCricle")
                                  .Exported()
                                  .Field("count", &AutoCricle::count)
                                  .Field("radius", &AutoCricle::radius)
                                  .Field("beginAngle", &AutoCricle::beginAngle)
                                  .Method("Reposition", &AutoCricle::Reposition);

}  // namespace
}  // namespace lantern
