#include "engine/ui/controls/input_field.h"

#include "engine/base/clock.h"
#include "engine/host/input.h"
#include "engine/text/unicode.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace lantern {

std::string InputField::GetText() const { return ToUtf8(_editor.GetText()); }

void InputField::SetText(std::string_view text) {
  const std::u16string before = _editor.GetText();
  _editor.SetText(ToUtf16(text));
  FinishEdit(before);
}

void InputField::FinishEdit(const std::u16string& before) {
  const bool changed = _editor.GetText() != before;
  _blinkStart = Clock::PreciseRealTime();
  ForceLabelUpdate();
  if (!changed) return;
  LayoutRebuilder::MarkForRebuild(GetRectTransform());
  Raise(onValueChanged, GetText());
}

void InputField::SetContentType(ContentType type) {
  _contentType = type;
  SetRules(GetRules().WithPreset(type));
}

void InputField::SetRules(const InputRules& rules) {
  _editor.rules = rules;
  if (rules != rules.WithPreset(_contentType)) _contentType = ContentType::Custom;
  ForceLabelUpdate();
}

void InputField::SetSelection(int anchor, int focus) {
  _editor.Select(anchor, focus);
  _blinkStart = Clock::PreciseRealTime();
  ForceLabelUpdate();
}

void InputField::MoveCaret(int position, bool extendSelection) {
  SetSelection(extendSelection ? _editor.GetAnchor() : position, position);
}

void InputField::ActivateInputField() {
  if (IsUsable() && !_editing) _wantsToEdit = true;
}

void InputField::BeginEditing() {
  EventSystem::SetSelected(GetHolon());
  // Being selected asks for editing once more, and may run a script that shuts the field.
  _wantsToEdit = false;
  if (!IsUsable()) return;
  _editing = true;
  _canceled = false;
  _textBeforeEditing = _editor.GetText();
  if (!std::exchange(_caretPlacedByPointer, false)) _editor.Select(0, _editor.GetLength());
  _blinkStart = Clock::PreciseRealTime();
  ShowState();
  ForceLabelUpdate();
}

void InputField::DeactivateInputField() {
  if (!std::exchange(_editing, false)) return;
  _caretPlacedByPointer = false;
  _dragPoint.reset();
  _composition.clear();
  Input::StopTextEntry();
  RemoveCaret();
  ShowState();

  const std::u16string before = _editor.GetText();
  if (_canceled) _editor.Restore(_textBeforeEditing);
  FinishEdit(before);
  Raise(onEndEdit, GetText());
}

Selectable::State InputField::GetState() const {
  const State state = Selectable::GetState();
  return _editing && state == State::Normal ? State::Highlighted : state;
}

void InputField::OnPointerDown(PointerEventData* event) {
  if (!Accepts(event)) return;
  EventSystem::SetSelected(GetHolon(), event);
  Selectable::OnPointerDown(event);
  ActivateInputField();
  _caretPlacedByPointer = true;
  MoveCaret(_label.FindPosition(event->position), false);
}

void InputField::OnPointerClick(PointerEventData* event) {
  if (Accepts(event)) ActivateInputField();
}

void InputField::OnBeginDrag(PointerEventData* event) { OnDrag(event); }

void InputField::OnDrag(PointerEventData* event) {
  if (!Accepts(event)) return;
  _dragPoint = event->position;
  MoveCaret(_label.FindPosition(event->position), true);
}

void InputField::OnEndDrag(PointerEventData* event) {
  if (Require(event).IsPrimary()) _dragPoint.reset();
}

void InputField::OnSelect(BaseEventData* event) {
  Selectable::OnSelect(event);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData* event) {
  _wantsToEdit = false;
  Selectable::OnDeselect(event);
  DeactivateInputField();
}

void InputField::OnSubmit(BaseEventData*) { ActivateInputField(); }

void InputField::OnEnable() {
  Selectable::OnEnable();
  ForceLabelUpdate();
}

void InputField::OnLateFrame() {
  if (_wantsToEdit) BeginEditing();
  if (!_editing) return;
  // A canvas group may have locked the field meanwhile.
  if (!IsInteractable()) return DeactivateInputField();

  // A pointer that rests beyond the label keeps scrolling it.
  if (_dragPoint) MoveCaret(_label.FindPosition(*_dragPoint), true);
  UpdateCaret();
}

void InputField::OnDisable() {
  _wantsToEdit = false;
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace lantern
