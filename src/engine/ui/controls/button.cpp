/*
 * Raises onClick for accepted clicks and for submits; a submit, which has no pointer to hold down,
 * also shows the pressed state for a moment through a tasklet.
 */
#include "engine/ui/controls/button.h"

#include <algorithm>

#include "engine/ui/controls/control_members.h"

namespace lantern {
namespace {

constexpr float kShortestPressSeconds = 0.1f;

const Kind& kButtonKind =
    WithClickAndSubmit(Describe<Button, Selectable>("Button")).Variable("onClick", &Button::onClick);

}  // namespace

void Button::OnPointerClick(PointerEventData* event) {
  if (Accepts(event)) Raise(onClick);
}

void Button::OnSubmit(BaseEventData*) {
  if (IsUsable()) Raise(onClick);
  // The click may have hidden or locked the button.
  if (!IsUsable()) return;
  // Otherwise the end of an earlier press would cut the new one short.
  _pressShow.Stop();
  _pressShow = StartTasklet(ShowPress(), this);
}

void Button::OnDisable() {
  _pressShow.Stop();
  // The stopped tasklet no longer gets to clear this itself.
  _showsPress = false;
  Selectable::OnDisable();
}

Selectable::State Button::GetState() const {
  return _showsPress && IsInteractable() ? State::Pressed : Selectable::GetState();
}

Tasklet Button::ShowPress() {
  _showsPress = true;
  ShowState();
  // A fade of 0.05 seconds still shows for 0.1, one of 0.3 for 0.3.
  co_await RealSeconds(std::max(GetColors().fadeDuration, kShortestPressSeconds));
  _showsPress = false;
  ShowState();
}

}  // namespace lantern
