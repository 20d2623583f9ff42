/*
 * Describes TimerManager to the reflection layer under the names that scripts use. The description
 * is built when this constant is initialised.
 */
#include "core/timer_manager.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// Init is not among the methods, so a manager that a script constructs itself throws on Register
// or Update. The three read-only time fields are views of the settable `time`: at 2.0, timeSecond
// is 2 and timeMilliseconds 2000. `currentTime` reads the separate clock that seconds-based timers
// run on.
const Kind& kTimerManagerClass =
    Describe<TimerManager>("TimerManager")
        .Exported()
        .Constructor<>()
        .Method("GetName", &TimerManager::GetName)
        .Method("Register", &TimerManager::Register)
        .Method("RegisterOnce", &TimerManager::RegisterOnce)
        .Method("RegisterLoop", &TimerManager::RegisterLoop)
        .Method("RegisterFrameOnce", &TimerManager::RegisterFrameOnce)
        .Method("RegisterFrameLoop", &TimerManager::RegisterFrameLoop)
        .Method("Unregister", &TimerManager::Unregister)
        .Method("Update", Overload<void()>(&TimerManager::Update))
        .Method("Update", Overload<void(float)>(&TimerManager::Update))
        .Derived("time", &TimerManager::GetTime, &TimerManager::SetTime)
        .ReadOnly("timeFloat", [](TimerManager& timers) { return static_cast<float>(timers.GetTime()); })
        .ReadOnly("timeSecond", [](TimerManager& timers) { return Saturate(timers.GetTime()); })
        .ReadOnly("timeMilliseconds",
                  [](TimerManager& timers) { return Saturate<int64_t>(timers.GetTime() * 1000); })
        .ReadOnly("currentTime", &TimerManager::GetCurrentTime);

}  // namespace
}  // namespace lantern
