#include <cmath>

#include "engine/base/clock.h"
#include "engine/host/input.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/controls/input_caret.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

Rect ToScreen(const Transform& element, const Rect& box) {
  Camera* camera = FindEventCamera(element);
  return Rect::FromCorners(WorldToScreenPoint(element.TransformPoint({box.Min(), 0}), camera),
                           WorldToScreenPoint(element.TransformPoint({box.Max(), 0}), camera));
}

}  // namespace

void InputField::SetTextComponent(Text* text) {
  // A label that changes its size or font has room for another part of the text.
  const Graphic::DirtyCallback follow(this, &InputField::QueueLabelUpdate);
  if (Text* old = GetTextComponent()) old->UnregisterDirtyVerticesCallback(follow);
  if (text) text->RegisterDirtyVerticesCallback(follow);
  _label.SetText(text);
  RemoveCaret();
  ForceLabelUpdate();
}

Graphic* InputField::GetPlaceholder() const { return _placeholder.Get(); }

void InputField::SetPlaceholder(Graphic* placeholder) {
  _placeholder = placeholder;
  ForceLabelUpdate();
}

void InputField::SetAsteriskChar(char16_t asterisk) {
  _asterisk = asterisk;
  ForceLabelUpdate();
}

Color InputField::GetCaretColor() const {
  return customCaretColor ? caretColor : Require(GetTextComponent()).GetColor();
}

std::u16string InputField::GetShownText() const {
  std::u16string shown = _editor.GetText();
  shown.insert(_editor.GetFocus(), _composition);
  if (GetRules().inputType == InputType::Password) shown.assign(shown.size(), _asterisk);
  return shown;
}

int InputField::GetShownCaret() const { return _editor.GetFocus() + static_cast<int>(_composition.size()); }

void InputField::ForceLabelUpdate() {
  const std::u16string shown = GetShownText();
  _label.Show(shown, _editing ? GetShownCaret() : 0, GetRules().IsMultiLine());
  if (_placeholder) _placeholder->SetEnabled(shown.empty());
  if (_editing) UpdateCaret();
}

void InputField::Rebuild(RebuildStage stage) {
  if (stage == RebuildStage::PreRender) ForceLabelUpdate();
}

void InputField::UpdateCaret() {
  RectTransform* label = GetTextComponent() ? GetTextComponent()->GetRectTransform() : nullptr;
  const Rect caretBox = _label.GetCaretBox(GetShownCaret(), std::max(0, caretWidth));
  Input::StartTextEntry(ToScreen(label ? *label : *GetTransform(), caretBox));
  if (!label) return RemoveCaret();
  if (!_caret) _caret = InputCaret::CreateBehind(*label);

  if (!_composition.empty()) {
    _caret->Draw(*label, _label.GetSelectionBoxes(_editor.GetFocus(), GetShownCaret()), selectionColor);
  } else if (_editor.HasSelection()) {
    _caret->Draw(*label, _label.GetSelectionBoxes(_editor.GetSelectionStart(), _editor.GetSelectionEnd()),
                 selectionColor);
  } else {
    const double blinks = (Clock::PreciseRealTime() - _blinkStart) * caretBlinkRate;
    const bool dark = caretBlinkRate > 0 && std::fmod(blinks, 1) >= 0.5;
    _caret->Draw(*label, {caretBox}, dark ? Color() : GetCaretColor());
  }
}

void InputField::RemoveCaret() {
  InputCaret* caret = std::exchange(_caret, nullptr).Get();
  if (!caret) return;
  // Not destroyed at once: the hierarchy may be in the middle of a change.
  caret->SetEnabled(false);
  Destroy(caret->GetHolon());
}

}  // namespace lantern
