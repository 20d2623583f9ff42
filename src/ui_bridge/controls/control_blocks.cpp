/*
 * Gathers the declarations that several control bridges share into blocks, each a function pointer
 * that notes its words on the bridge it is given. Bridges run them from their static initialisers,
 * whose order across source files is not fixed, so the pointers are constinit and hold their
 * values before any of those initialisers starts.
 */
#include "ui_bridge/controls/control_blocks.h"

namespace lantern {

// Reads kComponent when a bridge runs the block, not when this pointer is set, so kComponent must
// be ready by then as well. A bridge that takes this block has the component members with it.
constinit const BridgeClass::Block kSelectable = [](BridgeClass& bridge) {
  bridge.Blocks(kComponent)
      .Property("Navigation")
      .Property("Transition")
      .Property("Colors")
      .Property("SpriteState")
      .Property("AnimationTriggers")
      .Property("TargetGraphic")
      .Property("Interactable")
      .Property("Image")
      .Property("Animator")
      .Operation("IsInteractable")
      .Operation("FindSelectable")
      .Operation("FindSelectableOnLeft")
      .Operation("FindSelectableOnRight")
      .Operation("FindSelectableOnUp")
      .Operation("FindSelectableOnDown")
      .Operation("OnMove")
      .Operation("OnPointerDown")
      .Operation("OnPointerUp")
      .Operation("OnPointerEnter")
      .Operation("OnPointerExit")
      .Operation("OnSelect")
      .Operation("OnDeselect")
      .Operation("Select");
};

constinit const BridgeClass::Block kClickAndSubmit = [](BridgeClass& bridge) {
  bridge.Operation("OnPointerClick").Operation("OnSubmit");
};

constinit const BridgeClass::Block kCanvasElement = [](BridgeClass& bridge) {
  bridge.Operation("Rebuild").Operation("LayoutComplete").Operation("GraphicUpdateComplete");
};

}  // namespace lantern
