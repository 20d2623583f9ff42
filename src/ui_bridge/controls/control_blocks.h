// The blocks of members that the bridges of the controls share.
#pragma once

#include "ui_bridge/bridge.h"

namespace lantern {

extern const BridgeClass::Block kSelectable;      // with the component block
extern const BridgeClass::Block kClickAndSubmit;  // OnPointerClick, OnSubmit
extern const BridgeClass::Block kCanvasElement;   // Rebuild, LayoutComplete, GraphicUpdateComplete

}  // namespace lantern
