#include "engine/base/clock.h"
#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/text/unicode.h"
#include "engine/ui/controls/input_field.h"

namespace lantern {

void InputField::OnUpdateSelected(BaseEventData* event) {
  if (!_editing) return;
  if (event) event->used = true;
  // A script may call this too, and the frame's keys are typed once.
  if (std::exchange(_lastKeyFrame, Clock::Frame()) == Clock::Frame()) return;

  // Keys pressed during a composition belong to the input method.
  const bool wasComposing = !_composition.empty();
  const std::u16string composition = readOnly ? u"" : ToUtf16(Input::GetComposition());
  if (std::exchange(_composition, composition) != composition) ForceLabelUpdate();
  for (const KeyEvent& press : Input::GetKeyEvents()) {
    if (!_editing) break;
    if (press.character != 0 || !wasComposing) ProcessEvent(press);
  }
}

void InputField::ProcessEvent(const KeyEvent& event) {
  if (event.character != 0) return Type(ToUtf16(ToUtf8(std::u32string(1, event.character))));

  const bool byWord = event.modifiers.control;
  switch (event.key) {
    case Key::Backspace: return EraseTo(byWord ? _editor.FindWord(-1) : _editor.FindCharacter(-1));
    case Key::Delete: return EraseTo(byWord ? _editor.FindWord(1) : _editor.FindCharacter(1));
    case Key::Return:
    case Key::KeypadEnter: return HandleReturn();
    case Key::Escape: return CancelEditing();
    default: break;
  }
  if (event.modifiers.control && !event.modifiers.alt) HandleShortcut(event.key);
  HandleCaretKey(event.key, event.modifiers);
}

void InputField::HandleReturn() {
  if (GetRules().lineType == LineType::MultiLineNewline) return Type(u"\n");
  DeactivateInputField();
}

void InputField::CancelEditing() {
  if (_editing) _canceled = true;
  DeactivateInputField();
}

void InputField::HandleShortcut(Key key) {
  const bool mayCopy = _editor.HasSelection() && GetRules().inputType != InputType::Password;
  if (key == Key('a')) SetSelection(0, _editor.GetLength());
  if (key == Key('v')) Type(ToUtf16(Application::GetClipboardText()));
  if ((key == Key('c') || key == Key('x')) && mayCopy)
    Application::SetClipboardText(ToUtf8(_editor.GetSelectedText()));
  if (key == Key('x') && mayCopy) EraseTo(_editor.GetFocus());
}

void InputField::HandleCaretKey(Key key, KeyModifiers modifiers) {
  const int caret = _editor.GetFocus();
  const auto sideways = [&](int sign) {
    if (_editor.HasSelection() && !modifiers.shift)
      return sign < 0 ? _editor.GetSelectionStart() : _editor.GetSelectionEnd();
    return modifiers.control ? _editor.FindWord(sign) : _editor.FindCharacter(sign);
  };
  const auto moveTo = [&](int position) { MoveCaret(position, modifiers.shift); };
  switch (key) {
    case Key::Left: return moveTo(sideways(-1));
    case Key::Right: return moveTo(sideways(1));
    case Key::Up: return moveTo(_label.FindOnNextLine(caret, -1));
    case Key::Down: return moveTo(_label.FindOnNextLine(caret, 1));
    case Key::Home: return moveTo(modifiers.control ? 0 : _label.FindLineStart(caret));
    case Key::End: return moveTo(modifiers.control ? _editor.GetLength() : _label.FindLineEnd(caret));
    default: break;
  }
}

void InputField::Type(std::u16string_view text) {
  if (readOnly) return;
  const std::u16string before = _editor.GetText();
  _editor.Type(text);
  FinishEdit(before);
}

void InputField::EraseTo(int position) {
  if (readOnly) return;
  const std::u16string before = _editor.GetText();
  if (!_editor.HasSelection()) _editor.MoveCaret(position, true);
  _editor.EraseSelection();
  FinishEdit(before);
}

}  // namespace lantern
