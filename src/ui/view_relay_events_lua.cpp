// The members of a view that bind pointer, selection and drag events, and those that click from code.
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/toggle.h"
#include "ui/addressed_member.h"
#include "ui/view_binding.h"

namespace lantern {
namespace {

using enum RelayEvent;

// The event becomes a template argument so that every binding has the same three-parameter form
// and can be handed to the address wrappers below.
template <RelayEvent kEvent>
void Bind(ViewScript& view, Holon* holon, const LuaFunction& function) {
  BindRelay(view, kEvent, holon, function);
}

// Used for the members ending in ByPath: the object is looked up first, a miss is logged with its
// path, and Bind gets the object found.
template <RelayEvent kEvent>
constexpr auto AtPath = Direct<BindOrLogPath<Bind<kEvent>>>;
// Used for most members ending in ByName. Click and the two hover events have variants of their
// own, for a Button target and for a different log.
template <RelayEvent kEvent>
constexpr auto AtName = ByName<BindToObjectOf<Bind<kEvent>>>;

// Enter and Exit use this in place of AtName, so that a missing element is logged by name and the
// call then ends without binding.
template <RelayEvent kEvent>
void BindHover(ViewScript& view, const ElementAddress& address, const LuaFunction& function) {
  // The two texts differ by one space before the colon, so a search of the log for one of them
  // misses the other.
  const char* miss = kEvent == Enter ? "Can not find the Transform  :" : "Can not find the Transform :";
  const Transform* element = LogIfMissing(view.FindElement(address), miss, address.name);
  if (element) Bind<kEvent>(view, element->GetHolon(), function);
}

// Takes no event, unlike the members that add: the function goes to the object's listener as it
// is, so it must be the same Lua function that was bound.
void ClearFuncEvent(ViewScript& view, RectTransform& element, const LuaFunction& function) {
  NVUIEventListener::Get(&view, *element.GetHolon())->RemoveInAllFunctions(function);
}

// Members with a bare &Bind take the object itself from the script, and the others take an
// address. Click has the most forms, because it can target a Button, any named object or a path
// below a named parent.
const Kind& kBindingMembers =
    Extend<ViewScript>()
        .Method("AddClick", &Bind<Click>)
        .Method("AddClickByPath", AtPath<Click>)
        .Method("AddClickByName", &BindToButton<Bind<Click>>)
        .Method("AddClickHolonByName", AtName<Click>)
        .Method("AddClickByOPath", ByOrgin<BindOrLogPath<Bind<Click>>>)
        .Method("AddChildClickByParentNameAndChildPath", ByOrgin<BindToObjectOf<Bind<Click>>>)
        .Method("AddOnPointerDown", &Bind<Down>)
        .Method("AddOnPointerDownByPath", AtPath<Down>)
        .Method("AddOnPointerDownByName", AtName<Down>)
        .Method("AddOnPointerEnter", &Bind<Enter>)
        .Method("AddOnPointerEnterByPath", AtPath<Enter>)
        .Method("AddOnPointerEnterByName", ByName<BindHover<Enter>>)
        .Method("AddOnPointerExit", &Bind<Exit>)
        .Method("AddOnPointerExitByPath", AtPath<Exit>)
        .Method("AddOnPointerExitByName", ByName<BindHover<Exit>>)
        .Method("AddOnPointerUp", &Bind<Up>)
        .Method("AddOnPointerUpByPath", AtPath<Up>)
        .Method("AddOnPointerUpByName", AtName<Up>)
        .Method("AddOnSelect", &Bind<Select>)
        .Method("AddOnSelectByPath", AtPath<Select>)
        .Method("AddOnUpdateSelected", &Bind<UpdateSelected>)
        .Method("AddOnUpdateSelectedByPath", AtPath<UpdateSelected>)
        .Method("AddOnDeselect", &Bind<Deselect>)
        .Method("AddOnDeselectByPath", AtPath<Deselect>)
        .Method("AddOnBeginDrag", &Bind<BeginDrag>)
        .Method("AddOnBeginDragByPath", AtPath<BeginDrag>)
        .Method("AddOnBeginDragByName", AtName<BeginDrag>)
        .Method("AddOnDrag", &Bind<Drag>)
        .Method("AddOnDragByPath", AtPath<Drag>)
        .Method("AddOnDragByName", AtName<Drag>)
        .Method("AddOnEndDrag", &Bind<EndDrag>)
        .Method("AddOnEndDragByPath", AtPath<EndDrag>)
        .Method("AddOnEndDragByName", AtName<EndDrag>)
        .Method("AddOnDrop", &Bind<Drop>)
        .Method("AddOnDropByPath", AtPath<Drop>)
        .Method("AddOnScroll", &Bind<Scroll>)
        .Method("AddOnScrollByPath", AtPath<Scroll>)
        .Method("AddOnMove", &Bind<Move>)
        .Method("AddOnMoveByPath", AtPath<Move>)
        .Method("ClearFuncEvent", ByName<ClearFuncEvent>)
        .Method("ClearFuncEventByOrgin", ByOrgin<ClearFuncEvent>);

// Builds the data of a made-up click: the pointer sits at the element's own position and is said
// to have entered its object. Fields not set here keep their defaults, so handlers shouldn't
// expect press or drag details.
std::shared_ptr<PointerEventData> CreateClickData(ViewScript&, RectTransform& element) {
  auto data = std::make_shared<PointerEventData>();
  data->pointerId = 1;
  data->position = element.GetPosition();
  data->pointerEnter = element.GetHolon();
  return data;
}

template <class Control>
void ClickIfUsable(const Holon& holon, PointerEventData& data) {
  Control* control = holon.GetComponent<Control>();
  // The same conditions a real click would meet: a control that is absent, disabled or not
  // interactable is passed over without a log.
  if (control && control->IsEnabled() && control->GetInteractable()) control->OnPointerClick(&data);
}

// Sends one click to whatever the object carries: Button, then Toggle, then the relay of script
// handlers. The order is fixed, and an object with several of them gets the click on each.
void ExecuteClick(ViewScript& view, RectTransform& element) {
  // Held in a local so that the data outlives all three calls, which receive only a pointer to it.
  const auto data = CreateClickData(view, element);
  const Holon& holon = *element.GetHolon();
  ClickIfUsable<Button>(holon, *data);
  ClickIfUsable<Toggle>(holon, *data);
  // The relay is called without the checks above, so script handlers run even when the object's
  // Button is not interactable.
  if (auto* relay = holon.GetComponent<NVUIEventListener>()) relay->OnPointerClick(data.get());
}

// A null element is skipped silently, so a script can pass on the result of a failed lookup.
void ExecuteClickIfGiven(ViewScript& view, RectTransform* element) {
  if (element) ExecuteClick(view, *element);
}

// An exception from a handler is logged here instead of reaching the calling script. It still ends
// the click: if the Button's handler throws, the Toggle and the relay are not called.
void ExecuteGuardedClick(ViewScript& view, RectTransform& element) {
  try {
    ExecuteClick(view, element);
  } catch (const std::exception& error) {
    EngineLog::Error(fmt::format("xml load Error! ex:{}", error.what()));
  }
}

// Only ExecuteDefaultClickByGoName goes through the guard; the other two let a handler's exception
// travel on to the caller.
const Kind& kClickMembers = Extend<ViewScript>()
                                .Method("CreateClickTypePointerEventData", &CreateClickData)
                                .Method("ExecuteRectTransformClick", &ExecuteClickIfGiven)
                                .Method("ExecuteDefaultClickByGoName", ByName<ExecuteGuardedClick>)
                                .Method("ExecuteDefaultClickByOrgin", ByOrgin<ExecuteClick>);

}  // namespace
}  // namespace lantern
