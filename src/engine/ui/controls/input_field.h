// A control in which the player edits one or several lines of text.
#pragma once

#include "engine/host/keys.h"
#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/controls/input_label.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/controls/text_editor.h"
#include "engine/ui/layout/layout_input.h"

namespace lantern {

class InputCaret;

// Positions and the character limit count 16-bit units.
class InputField : public Selectable,
                   public PointerClickHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public UpdateSelectedHandler,
                   public SubmitHandler,
                   public CanvasElement,
                   public LayoutInput {
 public:
  std::string GetText() const;
  // Applies the validation and the limit, and notifies on a change.
  void SetText(std::string_view text);

  Text* GetTextComponent() const { return _label.GetText(); }
  void SetTextComponent(Text* text);
  Graphic* GetPlaceholder() const;
  void SetPlaceholder(Graphic* placeholder);
  char16_t GetAsteriskChar() const { return _asterisk; }
  void SetAsteriskChar(char16_t asterisk);
  // The colour that the caret is drawn in: the text's, unless it is custom. Throws when there is neither.
  Color GetCaretColor() const;

  int GetCharacterLimit() const { return _editor.limit; }
  void SetCharacterLimit(int limit) { _editor.limit = limit; }
  ContentType GetContentType() const { return _contentType; }
  void SetContentType(ContentType type);
  const InputRules& GetRules() const { return _editor.rules; }
  // Rules that depart from the content type's preset make it Custom.
  void SetRules(const InputRules& rules);

  int GetSelectionAnchorPosition() const { return _editor.GetAnchor(); }
  int GetSelectionFocusPosition() const { return _editor.GetFocus(); }
  void SetSelection(int anchor, int focus);
  void MoveTextStart(bool shift) { MoveCaret(0, shift); }
  void MoveTextEnd(bool shift) { MoveCaret(_editor.GetLength(), shift); }

  bool IsFocused() const { return _editing; }
  bool WasCanceled() const { return _canceled; }
  // Editing begins in the field's next frame step.
  void ActivateInputField();
  void DeactivateInputField();
  void ProcessEvent(const KeyEvent& event);
  void ForceLabelUpdate();

  void OnPointerDown(PointerEventData* event) override;
  void OnPointerClick(PointerEventData* event) override;
  void OnBeginDrag(PointerEventData* event) override;
  void OnDrag(PointerEventData* event) override;
  void OnEndDrag(PointerEventData* event) override;
  void OnSelect(BaseEventData* event) override;
  void OnDeselect(BaseEventData* event) override;
  void OnUpdateSelected(BaseEventData* event) override;
  void OnSubmit(BaseEventData* event) override;

  void Rebuild(RebuildStage stage) override;
  // The field asks for room for its whole text, of which the label may hold only a part.
  float GetMinWidth() override { return 0; }
  float GetPreferredWidth() override { return _label.Measure(GetShownText(), 0); }
  float GetMinHeight() override { return 0; }
  float GetPreferredHeight() override { return _label.Measure(GetShownText(), 1); }
  int GetLayoutPriority() override { return 1; }

  void OnEnable() override;
  void OnLateFrame() override;
  void OnDisable() override;

  bool readOnly = false;
  bool shouldHideMobileInput = false;  // only stored: there is no on-screen keyboard here
  float caretBlinkRate = 0.85f;        // blinks a second; a caret with 0 or less is steady
  int caretWidth = 1;
  bool customCaretColor = false;
  Color caretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};  // used while the flag above is set
  Color selectionColor{168 / 255.0f, 206 / 255.0f, 1, 192 / 255.0f};
  SharedEvent<std::string> onValueChanged = std::make_shared<Event<std::string>>();
  SharedEvent<std::string> onEndEdit = std::make_shared<Event<std::string>>();

 private:
  State GetState() const override;
  void BeginEditing();
  // Redraws, and notifies when the text is no longer `before`.
  void FinishEdit(const std::u16string& before);
  void MoveCaret(int position, bool extendSelection);

  void HandleShortcut(Key key);
  void HandleReturn();
  void CancelEditing();
  void HandleCaretKey(Key key, KeyModifiers modifiers);
  void Type(std::u16string_view text);
  // Erases the selection, or else the text between the caret and `position`.
  void EraseTo(int position);

  // Masked, and with what is being composed.
  std::u16string GetShownText() const;
  int GetShownCaret() const;
  void QueueLabelUpdate() { QueueGraphicRebuild(*this); }
  void UpdateCaret();
  void RemoveCaret();

  TextEditor _editor;
  InputLabel _label;
  Handle<InputCaret> _caret;
  Handle<Graphic> _placeholder;
  ContentType _contentType = ContentType::Standard;
  char16_t _asterisk = u'*';

  std::u16string _textBeforeEditing;
  std::u16string _composition;
  std::optional<Vector2> _dragPoint;
  double _blinkStart = 0;
  int _lastKeyFrame = -1;
  bool _editing = false;
  bool _wantsToEdit = false;
  bool _caretPlacedByPointer = false;
  bool _canceled = false;
};

}  // namespace lantern
