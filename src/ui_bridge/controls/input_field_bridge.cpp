/*
 * Gives scripts the members of InputField, as words noted once during static initialisation. Four
 * shared blocks come first, then the words of the field itself. Argument lists, result types and
 * the vector or colour forms are drawn later from the kind's description, so a changed signature
 * there needs no change here as long as the word stays the same.
 */
#include "engine/ui/controls/input_field.h"
#include "ui_bridge/controls/control_blocks.h"

namespace lantern {
namespace {

// When no field is found at the address, a getter's result follows from its type: a flag gives
// false, a number 0 and an enum -1. If CharacterLimit is a number, then, a 0 may be the real limit
// or a miss, while the -1 of an enum word cannot be mistaken for an enumerator of value 0. A
// setter that finds no field changes nothing.
const auto& kInputFieldBridge = Bridge<InputField>("InputField")
                                    .Blocks(kSelectable, kClickAndSubmit, kCanvasElement, kLayoutInput)
                                    .Property("Text")
                                    .Property("TextComponent")
                                    .Property("Placeholder")
                                    .Property("IsFocused")
                                    .Property("WasCanceled")
                                    .Property("ReadOnly")
                                    .Property("MultiLine")
                                    .Property("ShouldHideMobileInput")
                                    .Property("CaretBlinkRate")
                                    .Property("CaretWidth")
                                    .Property("CustomCaretColor")
                                    .Property("CaretColor")
                                    .Property("SelectionColor")
                                    .Property("CaretPosition")
                                    .Property("SelectionAnchorPosition")
                                    .Property("SelectionFocusPosition")
                                    .Property("CharacterLimit")
                                    .Property("ContentType")
                                    .Property("LineType")
                                    .Property("InputType")
                                    .Property("KeyboardType")
                                    .Property("CharacterValidation")
                                    .Property("AsteriskChar")
                                    .Property("OnValueChanged")
                                    .Property("OnEndEdit")
                                    .Operation("MoveTextEnd")
                                    .Operation("MoveTextStart")
                                    .Operation("ProcessEvent")
                                    .Operation("OnUpdateSelected")
                                    .Operation("ForceLabelUpdate")
                                    .Operation("ActivateInputField")
                                    .Operation("DeactivateInputField")
                                    .Operation("OnBeginDrag")
                                    .Operation("OnDrag")
                                    .Operation("OnEndDrag");

}  // namespace
}  // namespace lantern
