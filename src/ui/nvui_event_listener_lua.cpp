#include "engine/reflect/describe.h"
#include "ui/nvui_event_listener.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

using Relay = NVUIEventListener;

struct EventNames {
  std::string_view handler, add, remove, action, functions;
};

template <RelayEvent kEvent>
void DescribeEventMembers(auto handler, const EventNames& names) {
  Extend<Relay>()
      .Method(names.handler, handler)
      .Static(names.add,
              [](ViewScript* view, Holon& holon, LuaFunction function) {
                Relay::Get(view, holon)->Add(kEvent, std::move(function));
              })
      .Static(names.remove, [](ViewScript* view, Holon& holon,
                               LuaFunction function) { Relay::Get(view, holon)->Remove(kEvent, function); })
      .Derived(
          names.action, [](Relay& relay) { return relay.GetAction(kEvent); },
          [](Relay& relay, Relay::Action action) { relay.SetAction(kEvent, std::move(action)); })
      .Derived(
          names.functions, [](Relay& relay) { return relay.GetFunctions(kEvent); },
          [](Relay& relay, std::shared_ptr<Relay::Functions> list) {
            relay.SetFunctions(kEvent, std::move(list));
          });
}

void ClearFuncEvent(ViewScript* view, Holon& holon, const LuaFunction& function) {
  Relay::Get(view, holon)->RemoveInAllFunctions(function);
}

const Kind& DescribeRelay() {
  using enum RelayEvent;
  DescribeEventMembers<Click>(&Relay::OnPointerClick, {"OnPointerClick", "AddOnClick", "RemoveOnClick",
                                                       "onClick", "onClickFunctions"});
  DescribeEventMembers<Down>(&Relay::OnPointerDown, {"OnPointerDown", "AddOnPointerDown",
                                                     "RemoveOnPointerDown", "onDown", "onDownFunctions"});
  DescribeEventMembers<Enter>(
      &Relay::OnPointerEnter,
      {"OnPointerEnter", "AddOnPointerEnter", "RemoveOnPointerEnter", "onEnter", "onEnterFunctions"});
  DescribeEventMembers<Exit>(&Relay::OnPointerExit, {"OnPointerExit", "AddOnPointerExit",
                                                     "RemoveOnPointerExit", "onExit", "onExitFunctions"});
  DescribeEventMembers<Up>(&Relay::OnPointerUp,
                           {"OnPointerUp", "AddOnPointerUp", "RemoveOnPointerUp", "onUp", "onUpFunctions"});
  DescribeEventMembers<Select>(
      &Relay::OnSelect, {"OnSelect", "AddOnSelect", "RemoveOnSelect", "onSelect", "onSelectFunctions"});
  DescribeEventMembers<UpdateSelected>(&Relay::OnUpdateSelected,
                                       {"OnUpdateSelected", "AddOnUpdateSelected", "RemoveOnUpdateSelected",
                                        "onUpdateSelect", "onUpdateSelectFunctions"});
  DescribeEventMembers<Deselect>(&Relay::OnDeselect, {"OnDeselect", "AddOnDeselect", "RemoveOnDeselect",
                                                      "onDeSelect", "onDeSelectFunctions"});
  DescribeEventMembers<BeginDrag>(&Relay::OnBeginDrag, {"OnBeginDrag", "AddOnBeginDrag", "RemoveOnBeginDrag",
                                                        "onDragBegin", "onDragBeginFunctions"});
  DescribeEventMembers<Drag>(&Relay::OnDrag,
                             {"OnDrag", "AddOnDrag", "RemoveOnDrag", "onDrag", "onDragFunctions"});
  DescribeEventMembers<EndDrag>(
      &Relay::OnEndDrag, {"OnEndDrag", "AddOnEndDrag", "RemoveOnEndDrag", "onDragEnd", "onDragEndFunctions"});
  DescribeEventMembers<Drop>(&Relay::OnDrop,
                             {"OnDrop", "AddOnDrop", "RemoveOnDrop", "onDrop", "onDropFunctions"});
  DescribeEventMembers<Scroll>(
      &Relay::OnScroll, {"OnScroll", "AddOnScroll", "RemoveOnScroll", "onScroll", "onScrollFunctions"});
  DescribeEventMembers<Move>(&Relay::OnMove,
                             {"OnMove", "AddOnMove", "RemoveOnMove", "onMove", "onMoveFunctions"});
  return Describe<Relay, Component>("NVUIEventListener")
      .Exported()
      .Static("Get", &Relay::Get)
      .Static("ClearFuncEvent", &ClearFuncEvent)
      .Method("RemoveInAllFunctions", &Relay::RemoveInAllFunctions)
      .Derived("ViewScript", &Relay::GetViewScript, &Relay::SetViewScript);
}

const Kind& kRelayKind = DescribeRelay();

}  // namespace
}  // namespace lantern
