/*
 * Holds an on or off state, shows it by fading a graphic, and keeps it in step with an optional
 * group. Clicks, submits and scripts all change it through SetIsOn, which lets the group correct
 * the state before listeners hear of it. The toggle is a registered member only while enabled, but
 * remembers its group in between.
 */
#include "engine/ui/controls/toggle.h"

#include "engine/ui/controls/control_members.h"
#include "engine/ui/controls/toggle_group.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {
namespace {

constexpr float kFadeSeconds = 0.1f;

const Kind& kToggleKind = WithCanvasElement(WithClickAndSubmit(Describe<Toggle, Selectable>("Toggle")))
                              .Field("toggleTransition", &Toggle::toggleTransition)
                              .Field("graphic", &Toggle::graphic)
                              .Property("group", &Toggle::GetGroup, &Toggle::SetGroup)
                              .Property("isOn", &Toggle::IsOn, &Toggle::SetIsOn)
                              .Variable("onValueChanged", &Toggle::onValueChanged);

}  // namespace

void Toggle::SetIsOn(bool on) {
  if (on == _isOn) return;
  _isOn = on;
  const bool isMember = _group && _group->Contains(this);
  // The new state is already stored, so the group's answer includes it. When the last member that
  // is on goes off and the group forbids that, it comes back on, and listeners are told true.
  if (isMember && !_group->MayAllBeOff() && !_group->AnyTogglesOn()) _isOn = true;
  // Before any listener runs, so that one that fails leaves the mark right.
  ShowMark(toggleTransition == ToggleTransition::None);
  // The other members go off, and raise their events, before this one raises its own.
  if (isMember && _isOn) _group->NotifyToggleOn(this);
  Raise(onValueChanged, _isOn);
}

ToggleGroup* Toggle::GetGroup() const { return _group.Get(); }

void Toggle::SetGroup(ToggleGroup* group) {
  if (_group && group != GetGroup()) _group->UnregisterToggle(this);
  _group = group;
  // A disabled toggle only stores the group; OnEnable joins it later.
  if (IsActiveAndEnabled()) JoinGroup();
}

void Toggle::JoinGroup() {
  if (!_group) return;
  // Must come before the notification, which throws for a toggle that is not a member.
  _group->RegisterToggle(this);
  if (_isOn) _group->NotifyToggleOn(this);
}

void Toggle::ShowMark(bool instant) {
  if (graphic) graphic->CrossFadeAlpha(_isOn ? 1 : 0, instant ? 0 : kFadeSeconds, true);
}

void Toggle::OnPointerClick(PointerEventData* event) {
  if (Accepts(event)) SetIsOn(!_isOn);
}

void Toggle::OnSubmit(BaseEventData*) {
  if (IsUsable()) SetIsOn(!_isOn);
}

void Toggle::Rebuild(RebuildStage stage) {
  if (stage == RebuildStage::Prelayout) ShowMark(true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowMark(true);
  JoinGroup();
}

void Toggle::OnDisable() {
  if (_group) _group->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace lantern
