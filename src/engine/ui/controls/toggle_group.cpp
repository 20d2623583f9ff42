/*
 * Keeps a list of member toggles and switches the others off when one reports that it is on. The
 * state itself lives in the toggles, so each query reads them afresh. Control runs both ways: a
 * toggle's SetIsOn calls NotifyToggleOn, which calls SetIsOn(false) on the others, and these in
 * turn ask MayAllBeOff whether they may go off.
 */
#include "engine/ui/controls/toggle_group.h"

#include <algorithm>

#include "engine/base/scope_exit.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// The members that are on at the moment of each read.
class ActiveToggles final : public Sequence {
 public:
  explicit ActiveToggles(ToggleGroup* group) : _group(group) {}

  const Type& GetElementType() const override { return TypeOf<Toggle*>(); }
  size_t Count() const override { return _group ? _group->GetActiveToggles().size() : 0; }
  // Builds the list anew on each call, so an index counts among the members on at that moment and
  // may mean another toggle after a change.
  Value At(size_t index) const override { return Pack(_group->GetActiveToggles()[index]); }

 private:
  Handle<ToggleGroup> _group;
};

const Kind& kToggleGroupKind = Describe<ToggleGroup, Component>("ToggleGroup")
                                   .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
                                   .Method("RegisterToggle", &ToggleGroup::RegisterToggle)
                                   .Method("UnregisterToggle", &ToggleGroup::UnregisterToggle)
                                   .Method("NotifyToggleOn", &ToggleGroup::NotifyToggleOn)
                                   .Method("AnyTogglesOn", &ToggleGroup::AnyTogglesOn)
                                   .Method("ActiveToggles",
                                           [](ToggleGroup& group) -> std::shared_ptr<Sequence> {
                                             return std::make_shared<ActiveToggles>(&group);
                                           })
                                   .Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

}  // namespace

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  // A second registration is ignored and leaves the toggle at its first place in the order.
  if (toggle && !Contains(toggle)) _members.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also drops members whose handles have become empty, whichever toggle is leaving.
  std::erase_if(_members,
                [toggle](const Handle<Toggle>& member) { return !member || member.Get() == toggle; });
}

bool ToggleGroup::Contains(const Toggle* toggle) const {
  return toggle && std::ranges::count(_members, toggle, &Handle<Toggle>::Get) > 0;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  if (!Contains(toggle)) {
    throw Error("toggle {} is not a member of the toggle group {}", toggle ? toggle->GetName() : "nil",
                GetName());
  }
  SwitchOffAllBut(toggle);
}

bool ToggleGroup::AnyTogglesOn() const { return !GetActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::GetActiveToggles() const {
  std::vector<Toggle*> active;
  for (const Handle<Toggle>& member : _members) {
    if (member && member->IsOn()) active.push_back(member.Get());
  }
  return active;
}

void ToggleGroup::SetAllTogglesOff() {
  // While the flag is set, the last toggle may go off instead of turning itself back on. The
  // earlier value is restored, rather than false, so that a nested call from a listener does not
  // clear the flag for the outer one; this also happens when a listener throws.
  const ScopeExit restore(
      [this, before = std::exchange(_switchingAllOff, true)] { _switchingAllOff = before; });
  SwitchOffAllBut(nullptr);
}

void ToggleGroup::SwitchOffAllBut(const Toggle* kept) {
  // Walks a copy of the list, since listeners run inside SetIsOn and may change the membership or
  // destroy a later toggle.
  for (Toggle* member : GetActiveToggles()) {
    if (member != kept && !member->IsDestroyed()) member->SetIsOn(false);
  }
}

}  // namespace lantern
