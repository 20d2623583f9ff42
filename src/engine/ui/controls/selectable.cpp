/*
 * Derives one state from a control's hover, press, selection and interactable flags, and shows it
 * as a tint, a sprite or an animation trigger. The event handlers change a flag and call
 * ShowState, which redraws only when the state differs from the one shown. Setters that change how
 * states look call RedrawState, which does not compare. Both lead to DoStateTransition, and do
 * nothing while the control is inactive or disabled. OnEnable and OnDisable also keep the shared
 * list behind All up to date.
 */
#include "engine/ui/controls/selectable.h"

#include <vector>

#include "engine/ui/controls/animator.h"
#include "engine/ui/events/event_system.h"
#include "engine/ui/graphics/image.h"

namespace lantern {
namespace {

// Each control in here keeps its own index in _placeInAll, so that it can be removed without a
// search.
std::vector<Selectable*> enabledControls;

struct Look {
  Color tint = Color::Black();
  Sprite* sprite = nullptr;
  // Names a member rather than a string, because the triggers object may be null and is looked at
  // only for an animation.
  std::string AnimationTriggers::*trigger = nullptr;
};

Look LookOf(Selectable::State state, const ColorBlock& colors, const SpriteState& sprites) {
  using enum Selectable::State;
  switch (state) {
    case Normal: return {colors.normalColor, nullptr, &AnimationTriggers::normalTrigger};
    case Highlighted:
      return {colors.highlightedColor, sprites.highlightedSprite.Get(),
              &AnimationTriggers::highlightedTrigger};
    case Pressed:
      return {colors.pressedColor, sprites.pressedSprite.Get(), &AnimationTriggers::pressedTrigger};
    case Disabled:
      return {colors.disabledColor, sprites.disabledSprite.Get(), &AnimationTriggers::disabledTrigger};
    default: return {};
  }
}

}  // namespace

// This is a view of the list itself, so enabling or disabling a control while walking it can
// invalidate the span or skip an entry.
std::span<Selectable* const> Selectable::All() { return enabledControls; }

void Selectable::SetTransition(Transition transition) {
  if (transition == _transition) return;
  // Has to come before the assignment, since ClearTransition goes by _transition to know what to
  // take back. Otherwise an old tint or sprite would stay behind.
  if (IsActiveAndEnabled()) ClearTransition();
  _transition = transition;
  RedrawState(false);
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  RedrawState(false);
}

void Selectable::SetSpriteState(const SpriteState& sprites) {
  _spriteState = sprites;
  RedrawState(false);
}

// The object stays shared with the caller. Later changes inside it redraw nothing by themselves
// and count from the next transition on.
void Selectable::SetAnimationTriggers(std::shared_ptr<AnimationTriggers> triggers) {
  _triggers = std::move(triggers);
  RedrawState(false);
}

Graphic* Selectable::GetTargetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (graphic == GetTargetGraphic()) return;
  // Clears the old graphic while _targetGraphic still refers to it.
  if (IsActiveAndEnabled()) ClearTransition();
  _targetGraphic = graphic;
  RedrawState(false);
}

Image* Selectable::GetImage() const { return _targetGraphic ? _targetGraphic->As<Image>() : nullptr; }

void Selectable::SetImage(Image* image) { SetTargetGraphic(image); }

Animator* Selectable::GetAnimator() const { return GetHolon()->GetComponent<Animator>(); }

void Selectable::SetInteractable(bool interactable) {
  _interactable = interactable;
  if (!interactable && EventSystem::GetSelected() == GetHolon()) EventSystem::SetSelected(nullptr);
  ShowState();
}

bool Selectable::IsInteractable() const {
  return _interactable && CanvasGroup::AllowsInteraction(*GetTransform());
}

void Selectable::Select() { EventSystem::SetSelected(GetHolon()); }

void Selectable::OnPointerDown(PointerEventData* event) {
  if (!Require(event).IsPrimary()) return;
  // Set even when the control is not usable. GetState tests for Disabled first, so the press shows
  // only if interaction is allowed again before release.
  _pressed = true;
  _selectedByKeys = false;
  if (IsUsable() && _navigation.mode != Navigation::Mode::None) EventSystem::SetSelected(GetHolon(), event);
  ShowState();
}

void Selectable::OnPointerUp(PointerEventData* event) {
  if (!Require(event).IsPrimary()) return;
  _pressed = false;
  ShowState();
}

void Selectable::OnPointerEnter(PointerEventData*) {
  _hovered = true;
  ShowState();
}

void Selectable::OnPointerExit(PointerEventData*) {
  _hovered = false;
  ShowState();
}

void Selectable::OnSelect(BaseEventData* event) {
  // Anything but a pointer event counts as keys, null included.
  _selectedByKeys = dynamic_cast<PointerEventData*>(event) == nullptr;
  ShowState();
}

void Selectable::OnDeselect(BaseEventData*) {
  _selectedByKeys = false;
  ShowState();
}

void Selectable::OnCreate() {
  if (!_targetGraphic) _targetGraphic = GetHolon()->GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  _placeInAll = static_cast<int>(enabledControls.size());
  enabledControls.push_back(this);
  RedrawState(true);
}

void Selectable::OnDisable() {
  if (_placeInAll >= 0) {
    // The last control fills the gap: removing index 0 of three moves index 2 there. A control
    // that is itself last is copied onto itself, so its own index may be set to -1 only after
    // these lines.
    enabledControls[_placeInAll] = enabledControls.back();
    enabledControls[_placeInAll]->_placeInAll = _placeInAll;
    enabledControls.pop_back();
    _placeInAll = -1;
  }
  // A control that is enabled again starts without a hover, press or key selection left over.
  _hovered = _pressed = _selectedByKeys = false;
  ClearTransition();
}

Selectable::State Selectable::GetState() const {
  // The order is the priority: Disabled hides a press, and a press hides the highlight.
  if (!IsInteractable()) return State::Disabled;
  if (_pressed) return State::Pressed;
  return _hovered || _selectedByKeys ? State::Highlighted : State::Normal;
}

void Selectable::ShowState() {
  if (IsActiveAndEnabled() && GetState() != _shownState) RedrawState(false);
}

void Selectable::RedrawState(bool instant) {
  if (!IsActiveAndEnabled()) return;
  // Recorded before the transition runs, so that a ShowState called from within it compares with
  // the new state.
  _shownState = GetState();
  DoStateTransition(_shownState, instant);
}

void Selectable::DoStateTransition(State state, bool instant) {
  const Look look = LookOf(state, _colors, _spriteState);
  switch (_transition) {
    case Transition::ColorTint: StartColorTween(look.tint * _colors.colorMultiplier, instant); break;
    case Transition::SpriteSwap: DoSpriteSwap(look.sprite); break;
    case Transition::Animation:
      // Reads as (*_triggers).*(look.trigger): the string in the triggers object that the look
      // points to.
      if (_triggers && look.trigger) TriggerAnimation(*_triggers.*look.trigger);
      break;
    default: break;
  }
}

void Selectable::ClearTransition() {
  switch (_transition) {
    case Transition::ColorTint: StartColorTween(Color::White(), true); break;
    case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
    case Transition::Animation:
      if (_triggers) TriggerAnimation(_triggers->normalTrigger);
      break;
    default: break;
  }
}

void Selectable::StartColorTween(Color tint, bool instant) {
  if (_targetGraphic) _targetGraphic->CrossFadeColor(tint, instant ? 0 : _colors.fadeDuration, true, true);
}

void Selectable::DoSpriteSwap(Sprite* sprite) {
  if (Image* image = GetImage()) image->SetOverrideSprite(sprite);
}

void Selectable::TriggerAnimation(const std::string& trigger) {
  Animator* animator = GetAnimator();
  if (!animator || !animator->IsActiveAndEnabled() || !_triggers || trigger.empty()) return;
  // A trigger stays set until a transition uses it up, so one left from an earlier state could
  // fire after the new one. All four are reset before the new one is set.
  animator->ResetTrigger(_triggers->normalTrigger);
  animator->ResetTrigger(_triggers->pressedTrigger);
  animator->ResetTrigger(_triggers->highlightedTrigger);
  animator->ResetTrigger(_triggers->disabledTrigger);
  animator->SetTrigger(trigger);
}

}  // namespace lantern
