/*
 * Holds a list of options and a chosen index, mirrors the chosen option in the caption, and opens
 * a view from which another can be picked. Changes to the options, the parts or the value end in
 * RefreshShownValue, and SetValue also raises onValueChanged when the index really changes. Show
 * creates the list and its blocker, and Pick closes both through Hide before it sets the value.
 * The option list is shared, not copied, so changes made to it elsewhere appear only after a
 * refresh.
 */
#include "engine/ui/controls/dropdown.h"

#include "engine/ui/controls/control_members.h"
#include "engine/ui/controls/dropdown_list.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

std::shared_ptr<DropdownOption> MakeOption(std::optional<std::string> text, Ref<Sprite> sprite) {
  return std::make_shared<DropdownOption>(DropdownOption{std::move(text), std::move(sprite)});
}

const Kind& kOptionKind = Describe<DropdownOption>("DropdownOption")
                              .Record()
                              .Exported()
                              .Static("New", &MakeOption, Defaults(nullptr, nullptr))
                              .Field("text", &DropdownOption::text)
                              .Field("sprite", &DropdownOption::sprite);

// Nil is an error here, which a plain vector would take for an empty list.
template <class Element, void (Dropdown::*kAdd)(const std::vector<Element>&)>
void AddList(Dropdown& dropdown, std::shared_ptr<std::vector<Element>> list) {
  (dropdown.*kAdd)(Require(list));
}

const Kind& kDropdownKind =
    WithClickAndSubmit(Describe<Dropdown, Selectable>("Dropdown"))
        .Property("template", &Dropdown::GetTemplate, &Dropdown::SetTemplate)
        .Property("captionText", &Dropdown::GetCaptionText, &Dropdown::SetCaptionText)
        .Property("captionImage", &Dropdown::GetCaptionImage, &Dropdown::SetCaptionImage)
        .Property("itemText", &Dropdown::GetItemText, &Dropdown::SetItemText)
        .Property("itemImage", &Dropdown::GetItemImage, &Dropdown::SetItemImage)
        .Property("options", &Dropdown::GetOptions, &Dropdown::SetOptions)
        .Property("value", &Dropdown::GetValue, &Dropdown::SetValue)
        .Variable("onValueChanged", &Dropdown::onValueChanged)
        .Method("RefreshShownValue", &Dropdown::RefreshShownValue)
        .Method("AddOptions", &AddList<Ref<Sprite>, &Dropdown::AddSpriteOptions>)
        .Method("AddOptions", &AddList<std::string, &Dropdown::AddTextOptions>)
        .Method("AddOptions", &AddList<std::shared_ptr<DropdownOption>, &Dropdown::AddOptions>)
        .Method("ClearOptions", &Dropdown::ClearOptions)
        .Method("OnCancel", &Dropdown::OnCancel)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);

}  // namespace

// Needs at least one option, as the upper bound would otherwise be -1. SetValue and
// RefreshShownValue test for an empty list first.
int Dropdown::ClampIndex(int index) const { return Clamp(index, 0, static_cast<int>(_options->size()) - 1); }

void Dropdown::SetValue(int index) {
  // Compares both the raw and the clamped index. With three options and value 2, setting 7 clamps
  // to 2 and raises nothing. If the options have shrunk below a value of 5, setting 5 again leaves
  // it stored.
  if (_options->empty() || index == _value || ClampIndex(index) == _value) return;
  _value = ClampIndex(index);
  // The caption is brought up to date first, so that listeners already see the new choice.
  RefreshShownValue();
  Raise(onValueChanged, _value);
}

void Dropdown::SetOptions(std::shared_ptr<Options> options) {
  if (!options) ThrowNullReference();
  // The value is kept even if it lies beyond the new list; reading clamps it.
  _options = std::move(options);
  RefreshShownValue();
}

void Dropdown::AddOptions(const Options& options) {
  const Options added = options;  // it may be this very list
  _options->insert(_options->end(), added.begin(), added.end());
  RefreshShownValue();
}

void Dropdown::AddTextOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) _options->push_back(MakeOption(text, nullptr));
  RefreshShownValue();
}

void Dropdown::AddSpriteOptions(const std::vector<Ref<Sprite>>& sprites) {
  // An option without a text shows as an empty caption.
  for (const Ref<Sprite>& sprite : sprites) _options->push_back(MakeOption(std::nullopt, sprite));
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  // Empties the shared list in place, so other holders see it empty too. The value stays, and
  // options added later are shown from that index again.
  _options->clear();
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  // Clamps for reading only: a value of 4 with two options shows the one at index 1 while the
  // value remains 4. An empty list or a null entry shows as a blank option.
  const DropdownOption* chosen = _options->empty() ? nullptr : (*_options)[ClampIndex(_value)].get();
  // A copy, so that text and sprite stay valid should the list change while the caption is being
  // set.
  const DropdownOption shown = chosen ? *chosen : DropdownOption();
  if (_captionText) _captionText->SetText(shown.text.value_or(""));
  if (_captionImage) _captionImage->SetSprite(shown.sprite.Get());
  // Without a sprite the image is switched off, and it comes back on with the next option that has
  // one.
  if (_captionImage) _captionImage->SetEnabled(static_cast<bool>(shown.sprite));
}

Text* Dropdown::GetCaptionText() const { return _captionText.Get(); }
Image* Dropdown::GetCaptionImage() const { return _captionImage.Get(); }
Text* Dropdown::GetItemText() const { return _itemText.Get(); }
Image* Dropdown::GetItemImage() const { return _itemImage.Get(); }

// Shared by the five setters below. A null element detaches the part, which RefreshShownValue then
// passes over.
template <class T>
void Dropdown::SetPart(Handle<T>& part, T* element) {
  part = element;
  RefreshShownValue();
}

void Dropdown::SetTemplate(RectTransform* list) { SetPart(_template, list); }
void Dropdown::SetCaptionText(Text* text) { SetPart(_captionText, text); }
void Dropdown::SetCaptionImage(Image* image) { SetPart(_captionImage, image); }
void Dropdown::SetItemText(Text* text) { SetPart(_itemText, text); }
void Dropdown::SetItemImage(Image* image) { SetPart(_itemImage, image); }

void Dropdown::Show() {
  // An existing list means the view is open, so repeated clicks do not stack a second one.
  if (_list || !IsUsable()) return;
  _list = CreateDropdownList(*this, {this, &Dropdown::Pick});
  // Whatever ran as the list came to life may have closed the view.
  if (_list && IsActiveAndEnabled() && !_blocker) _blocker = CreateDropdownBlocker(*this);
}

void Dropdown::Hide() {
  // Each handle is emptied before its object is destroyed, so code that runs during the
  // destruction finds the view closed and may call Hide or Show again. Select runs even if nothing
  // was open.
  DestroyNow(std::exchange(_list, nullptr).Get());
  DestroyNow(std::exchange(_blocker, nullptr).Get());
  Select();
}

void Dropdown::Pick(int index) {
  // Closing comes first, so listeners of onValueChanged run with the view gone and can open it
  // anew.
  Hide();
  SetValue(index);
}

// The event is not looked at, so unlike a button's click it is not put through Accepts; Show does
// its own test for usability.
void Dropdown::OnPointerClick(PointerEventData*) { Show(); }
void Dropdown::OnSubmit(BaseEventData*) { Show(); }
void Dropdown::OnCancel(BaseEventData*) { Hide(); }

void Dropdown::OnCreate() {
  Selectable::OnCreate();
  // The template serves as a model and is hidden. A dropdown that sits inside its own template
  // would switch itself off this way, so there it is left alone.
  if (_template && !GetTransform()->IsChildOf(GetTemplate())) _template->GetHolon()->SetActive(false);
  RefreshShownValue();
}

// Closes the view as Hide does, but without Select, as the dropdown is going out of use.
void Dropdown::OnDisable() {
  // Not at once: the hierarchy may be in the middle of a change.
  Destroy(std::exchange(_list, nullptr).Get());
  Destroy(std::exchange(_blocker, nullptr).Get());
  Selectable::OnDisable();
}

}  // namespace lantern
