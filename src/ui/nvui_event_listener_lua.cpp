/*
 * Opens NVUIEventListener to scripts, with a set of members for each of its fourteen events.
 * EventMembers turns an event known at compile time into static functions, DescribeEventMembers
 * registers these under names built from two stems, and DescribeRelay does so for each event
 * before it describes the class itself. The initialiser of kRelayKind sets this going during
 * static initialisation.
 */
#include "engine/reflect/describe.h"
#include "ui/nvui_event_listener.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

using Relay = NVUIEventListener;
using FunctionList = std::shared_ptr<Relay::Functions>;

// Plain function pointers carry no state, so the event is a template argument, and each event gets
// functions of its own.
template <RelayEvent kEvent>
struct EventMembers {
  // Get finds the relay on the object or adds one, so a script can bind without making it first.
  // The view counts only when a new relay is made.
  static void Add(ViewScript* view, Holon& holon, LuaFunction function) {
    Relay::Get(view, holon)->Add(kEvent, std::move(function));
  }
  static void Remove(ViewScript* view, Holon& holon, const LuaFunction& function) {
    Relay::Get(view, holon)->Remove(kEvent, function);
  }
  static Relay::Action GetAction(Relay& relay) { return relay.GetAction(kEvent); }
  static void SetAction(Relay& relay, Relay::Action action) { relay.SetAction(kEvent, std::move(action)); }
  // Hands out the shared list itself, so a script that edits it changes what the relay runs.
  static FunctionList GetFunctions(Relay& relay) { return relay.GetFunctions(kEvent); }
  static void SetFunctions(Relay& relay, FunctionList list) { relay.SetFunctions(kEvent, std::move(list)); }
};

// "OnDrag" and "onDrag" give AddOnDrag, RemoveOnDrag, onDrag and onDragFunctions.
template <RelayEvent kEvent>
void DescribeEventMembers(const std::string& binding, const char* action) {
  using Members = EventMembers<kEvent>;
  // Static, so that the names outlive this call. Each event's instantiation has its own three
  // strings.
  static const std::string add = "Add" + binding;
  static const std::string remove = "Remove" + binding;
  static const std::string functions = std::string(action) + "Functions";
  Extend<Relay>()
      .Static(add, &Members::Add)
      .Static(remove, &Members::Remove)
      .Derived(action, &Members::GetAction, &Members::SetAction)
      .Derived(functions, &Members::GetFunctions, &Members::SetFunctions);
}

// Takes out one function, not all of them: in each event's list, the first entry equal to it goes.
void ClearFuncEvent(ViewScript* view, Holon& holon, const LuaFunction& function) {
  Relay::Get(view, holon)->RemoveInAllFunctions(function);
}

const Kind& DescribeRelay() {
  using enum RelayEvent;
  // Both stems are passed because neither follows from the other: BeginDrag has AddOnBeginDrag,
  // but onDragBegin and onDragBeginFunctions.
  DescribeEventMembers<Click>("OnClick", "onClick");
  DescribeEventMembers<Down>("OnPointerDown", "onDown");
  DescribeEventMembers<Enter>("OnPointerEnter", "onEnter");
  DescribeEventMembers<Exit>("OnPointerExit", "onExit");
  DescribeEventMembers<Up>("OnPointerUp", "onUp");
  DescribeEventMembers<Select>("OnSelect", "onSelect");
  DescribeEventMembers<UpdateSelected>("OnUpdateSelected", "onUpdateSelect");
  DescribeEventMembers<Deselect>("OnDeselect", "onDeSelect");
  DescribeEventMembers<BeginDrag>("OnBeginDrag", "onDragBegin");
  DescribeEventMembers<Drag>("OnDrag", "onDrag");
  DescribeEventMembers<EndDrag>("OnEndDrag", "onDragEnd");
  DescribeEventMembers<Drop>("OnDrop", "onDrop");
  DescribeEventMembers<Scroll>("OnScroll", "onScroll");
  DescribeEventMembers<Move>("OnMove", "onMove");
  return Describe<Relay, Component>("NVUIEventListener")
      .Exported()
      .Static("Get", &Relay::Get)
      .Static("ClearFuncEvent", &ClearFuncEvent)
      .Method("OnPointerClick", &Relay::OnPointerClick)
      .Method("OnPointerDown", &Relay::OnPointerDown)
      .Method("OnPointerEnter", &Relay::OnPointerEnter)
      .Method("OnPointerExit", &Relay::OnPointerExit)
      .Method("OnPointerUp", &Relay::OnPointerUp)
      .Method("OnSelect", &Relay::OnSelect)
      .Method("OnUpdateSelected", &Relay::OnUpdateSelected)
      .Method("OnDeselect", &Relay::OnDeselect)
      .Method("OnBeginDrag", &Relay::OnBeginDrag)
      .Method("OnDrag", &Relay::OnDrag)
      .Method("OnEndDrag", &Relay::OnEndDrag)
      .Method("OnDrop", &Relay::OnDrop)
      .Method("OnScroll", &Relay::OnScroll)
      .Method("OnMove", &Relay::OnMove)
      .Method("RemoveInAllFunctions", &Relay::RemoveInAllFunctions)
      .Derived("ViewScript", &Relay::GetViewScript, &Relay::SetViewScript);
}

const Kind& kRelayKind = DescribeRelay();

}  // namespace
}  // namespace lantern
