// The rectangle transform bridge's operations in space.
#pragma once

#include "ui_bridge/bridge.h"

namespace lantern {

extern const BridgeClass::Block kMotion;            // Translate, Rotate, LookAt and their like
extern const BridgeClass::Block kSpaceConversions;  // points, vectors and directions, to the world and back

}  // namespace lantern
