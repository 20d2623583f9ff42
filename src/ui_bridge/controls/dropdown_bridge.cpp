/*
 * Puts Dropdown within reach of scripts. The initialiser of the constant does all the work during
 * static initialisation: it declares the class, runs the shared blocks from left to right and then
 * notes the control's own words on the same object.
 */
#include "engine/ui/controls/dropdown.h"
#include "ui_bridge/controls/control_blocks.h"

namespace lantern {
namespace {

// The reference is to the declared class itself, not to a copy, since each chained call returns
// the object it was called on. By the naming pattern, Value becomes GetDropdownValue_ByName while
// Show becomes Dropdown_Show_ByName, and both also get _ByPath and _ByOrgin.
const auto& kDropdownBridge = Bridge<Dropdown>("Dropdown")
                                  .Blocks(kSelectable, kClickAndSubmit)
                                  .Property("Template")
                                  .Property("CaptionText")
                                  .Property("CaptionImage")
                                  .Property("ItemText")
                                  .Property("ItemImage")
                                  .Property("Options")
                                  .Property("Value")
                                  .Property("OnValueChanged")
                                  .Operation("RefreshShownValue")
                                  .Operation("AddOptions")
                                  .Operation("ClearOptions")
                                  .Operation("OnCancel")
                                  .Operation("Show")
                                  .Operation("Hide");

}  // namespace
}  // namespace lantern
