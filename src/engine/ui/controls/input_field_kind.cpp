#include "engine/ui/controls/control_members.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"
#include "engine/ui/layout/layout_members.h"

namespace lantern {
namespace {

template <auto kRule>
auto GetRule(InputField& field) {
  return field.GetRules().*kRule;
}

template <auto kRule>
void SetRule(InputField& field, std::remove_cvref_t<decltype(InputRules().*kRule)> value) {
  InputRules rules = field.GetRules();
  rules.*kRule = value;
  field.SetRules(rules);
}

void SetCaret(InputField& field, int position) { field.SetSelection(position, position); }
void SetAnchor(InputField& field, int position) {
  field.SetSelection(position, field.GetSelectionFocusPosition());
}
void SetFocus(InputField& field, int position) {
  field.SetSelection(field.GetSelectionAnchorPosition(), position);
}

// The rules come before the text, which they filter.
const Kind& kInputFieldKind =
    WithLayoutInput(WithCanvasElement(WithClickAndSubmit(Describe<InputField, Selectable>("InputField"))))
        .Property("textComponent", &InputField::GetTextComponent, &InputField::SetTextComponent)
        .Property("placeholder", &InputField::GetPlaceholder, &InputField::SetPlaceholder)
        .Property("characterLimit", &InputField::GetCharacterLimit, &InputField::SetCharacterLimit)
        .Property("contentType", &InputField::GetContentType, &InputField::SetContentType)
        .Property("lineType", &GetRule<&InputRules::lineType>, &SetRule<&InputRules::lineType>)
        .Property("inputType", &GetRule<&InputRules::inputType>, &SetRule<&InputRules::inputType>)
        .Property("keyboardType", &GetRule<&InputRules::keyboardType>, &SetRule<&InputRules::keyboardType>)
        .Property("characterValidation", &GetRule<&InputRules::validation>, &SetRule<&InputRules::validation>)
        .Property("asteriskChar", &InputField::GetAsteriskChar, &InputField::SetAsteriskChar)
        .Property("text", &InputField::GetText, &InputField::SetText)
        .Field("readOnly", &InputField::readOnly)
        .Field("shouldHideMobileInput", &InputField::shouldHideMobileInput)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("customCaretColor", &InputField::customCaretColor)
        .Field("ownCaretColor", &InputField::caretColor)
        .Derived("caretColor", &InputField::GetCaretColor,
                 [](InputField& field, Color color) { field.caretColor = color; })
        .Field("selectionColor", &InputField::selectionColor)
        .Derived("caretPosition", &InputField::GetSelectionFocusPosition, &SetCaret)
        .Derived("selectionAnchorPosition", &InputField::GetSelectionAnchorPosition, &SetAnchor)
        .Derived("selectionFocusPosition", &InputField::GetSelectionFocusPosition, &SetFocus)
        .Variable("onValueChanged", &InputField::onValueChanged)
        .Variable("onEndEdit", &InputField::onEndEdit)
        .ReadOnly("isFocused", &InputField::IsFocused)
        .ReadOnly("wasCanceled", &InputField::WasCanceled)
        .ReadOnly("multiLine", [](InputField& field) { return field.GetRules().IsMultiLine(); })
        .Method("MoveTextStart", &InputField::MoveTextStart)
        .Method("MoveTextEnd", &InputField::MoveTextEnd)
        .Method("ProcessEvent", &InputField::ProcessEvent)
        .Method("OnUpdateSelected", &InputField::OnUpdateSelected)
        .Method("ForceLabelUpdate", &InputField::ForceLabelUpdate)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField)
        .Method("OnBeginDrag", &InputField::OnBeginDrag)
        .Method("OnDrag", &InputField::OnDrag)
        .Method("OnEndDrag", &InputField::OnEndDrag);

}  // namespace
}  // namespace lantern
