/*
 * Describes Clock for scripts during static initialisation, with static properties, so they belong
 * to the class and not to an instance; `scale` alone has a setter and can be assigned.
 */
#include "engine/base/clock.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kClockClass = Describe<Clock>("Clock")
                              .Exported()
                              .StaticProperty("time", &Clock::Time)
                              .StaticProperty("delta", &Clock::Delta)
                              .StaticProperty("realTime", &Clock::RealTime)
                              .StaticProperty("frame", &Clock::Frame)
                              .StaticProperty("scale", &Clock::GetScale, &Clock::SetScale);

}  // namespace
}  // namespace lantern
