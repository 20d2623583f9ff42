// The members of a view that hand its joystick the scripts' callbacks.
#include "engine/reflect/describe.h"
#include "ui/addressed_member.h"
#include "world/touch/joystick.h"

namespace lantern {
namespace {

const Kind& kJoystickMembers =
    Extend<ViewScript>()
        .Method("GetJoystick", ByName<Itself<Joystick>>)
        .Method("GetJoystickSetEventCallback", ByName<&Joystick::SetEventCallback>)
        .Method("GetJoystickSetAutoDoWhenIdleCallback", ByName<&Joystick::SetAutoDoWhenIdleCallback>);

}  // namespace
}  // namespace lantern
