// The members of a view that bind the clicks of buttons and the value changes of controls.
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/scrollbar.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/text.h"
#include "ui/addressed_member.h"
#include "ui/view_binding.h"
#include "ui/view_handler.h"

namespace lantern {
namespace {

// Every button form ends here. A null object or a dead function is logged, but an object without a
// Button, or a Button without a click event, is passed over silently.
void BindButton(ViewScript& view, Holon* holon, const LuaFunction& function) {
  if (!holon) return Logger::Error("can not find Button: in func AddValueChanged");
  if (!ViewHandler::IsLive(function))
    return Logger::Error("luafunc == null,", holon->GetName(), " in func AddValueChanged");
  Button* button = holon->GetComponent<Button>();
  if (!button || !button->onClick) return;
  // The listener holds the object by handle and the function through ViewHandler, so it keeps
  // neither the view nor the function alive.
  button->onClick->AddListener([handler = ViewHandler(view, function), object = Handle(holon)] {
    // The script function receives the view, the clicked object and then itself. Once it has been
    // released, the handler returns without a call.
    handler(object, handler.GetFunction());
  });
}

// The BindOrLogPath forms log a missing path. The BindToObjectOf forms look for a RectTransform
// and leave it to BindButton to find the Button on its object, whereas BindToButton searches for
// the Button by name.
const Kind& kButtonMembers = Extend<ViewScript>()
                                 .Method("AddButtonOnClick", &BindButton)
                                 .Method("AddButtonOnClickByPath", Direct<BindOrLogPath<BindButton>>)
                                 .Method("AddButtonOnClickByName", &BindToButton<BindButton>)
                                 .Method("AddButtonClickByHolonName", ByName<BindToObjectOf<BindButton>>)
                                 .Method("AddButtonOnClickByOPath", ByOrgin<BindOrLogPath<BindButton>>)
                                 .Method("AddButtonClickByOrgin", ByOrgin<BindToObjectOf<BindButton>>);

void Report(const ViewHandler& handler, const Component& control, const auto& value) {
  handler(control.GetHolon(), value);
}

// Chosen over the general Report for a dropdown, because Dropdown matches exactly where Component
// needs a conversion to its base. The script gets the caption's text as an extra argument after
// the index, or an empty optional when there is no caption.
void Report(const ViewHandler& handler, const Dropdown& dropdown, const int& index) {
  const Text* caption = dropdown.GetCaptionText();
  handler(dropdown.GetHolon(), index, caption ? std::optional(caption->GetText()) : std::nullopt);
}

// The three forms of one binding.
template <class Control, auto kEvent = &Control::onValueChanged>
struct ValueBinding {
  // OfPath and OfName find an object and then come here. A null object, a dead function, a missing
  // control and a missing event all end without a log from this method.
  static void OfObject(ViewScript& view, Holon* holon, const LuaFunction& function) {
    Control* control = holon && ViewHandler::IsLive(function) ? holon->GetComponent<Control>() : nullptr;
    if (!control || !(control->*kEvent)) return;
    (control->*kEvent)
        ->AddListener([handler = ViewHandler(view, function), source = Handle(control)](const auto& value) {
          // The control may be destroyed between binding and event, so the handle is tested before
          // Report dereferences it.
          if (source) Report(handler, *source, value);
        });
  }

  static void OfPath(ViewScript& view, std::string_view path, const LuaFunction& function) {
    // The control's kind name goes into the log, except that Scrollbar is written differently: a
    // miss at "a/b" reads "Can not find the ScrollBar in this path :a/b".
    const std::string_view what = std::same_as<Control, Scrollbar> ? "ScrollBar" : KindOf<Control>().name;
    // A miss has been logged by now, and the null object makes OfObject return at once.
    OfObject(view, FindBindingTarget(view, ElementAddress::Direct(path), what), function);
  }

  // Searches for the control itself by name, then hands over its object, from which OfObject
  // fetches the control again.
  static void OfName(ViewScript& view, std::string_view name, const LuaFunction& function) {
    if (const Control* control = view.Find<Control>(ElementAddress::ByName(name)))
      OfObject(view, control->GetHolon(), function);
  }
};

using EndEditBinding = ValueBinding<InputField, &InputField::onEndEdit>;

// For Scrollbar, Dropdown and InputField the name form shares its script name with the object
// form, so only the second argument, a string or an object, tells them apart. Toggle, Slider and
// ScrollRect give the name form a name of its own. An InputField can have both its value change
// and its end of edit bound, since these are separate events.
const Kind& kValueMembers =
    Extend<ViewScript>()
        .Method("ToggleAddOnValueChanged", &ValueBinding<Toggle>::OfObject)
        .Method("AddValueChangedByPath", &ValueBinding<Toggle>::OfPath)
        .Method("AddValueChangedByName", &ValueBinding<Toggle>::OfName)
        .Method("SliderAddOnValueChanged", &ValueBinding<Slider>::OfObject)
        .Method("SliderAddOnValueChangedByPath", &ValueBinding<Slider>::OfPath)
        .Method("SliderAddOnValueChangedByName", &ValueBinding<Slider>::OfName)
        .Method("ScrollbarAddOnValueChanged", &ValueBinding<Scrollbar>::OfObject)
        .Method("ScrollbarAddOnValueChangedByPath", &ValueBinding<Scrollbar>::OfPath)
        .Method("ScrollbarAddOnValueChanged", &ValueBinding<Scrollbar>::OfName)
        .Method("DropdownAddOnValueChanged", &ValueBinding<Dropdown>::OfObject)
        .Method("DropdownAddOnValueChangedByPath", &ValueBinding<Dropdown>::OfPath)
        .Method("DropdownAddOnValueChanged", &ValueBinding<Dropdown>::OfName)
        .Method("InputFieldAddOnValueChanged", &ValueBinding<InputField>::OfObject)
        .Method("InputFieldAddOnValueChangedByPath", &ValueBinding<InputField>::OfPath)
        .Method("InputFieldAddOnValueChanged", &ValueBinding<InputField>::OfName)
        .Method("InputFieldAddonEndEdit", &EndEditBinding::OfObject)
        .Method("InputFieldAddonEndEditByPath", &EndEditBinding::OfPath)
        .Method("InputFieldAddonEndEditByName", &EndEditBinding::OfName)
        .Method("ScrollRectAddOnValueChanged", &ValueBinding<ScrollRect>::OfObject)
        .Method("ScrollRectAddOnValueChangedByPath", &ValueBinding<ScrollRect>::OfPath)
        .Method("ScrollRectAddOnValueChangedByName", &ValueBinding<ScrollRect>::OfName);

}  // namespace
}  // namespace lantern
