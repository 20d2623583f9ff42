/*
 * Once a frame, turns the host's input into UI events: first keys, then the mouse, then touches.
 * Keys go to the selected object, while each mouse button and finger has a Pointer that is told
 * what lies under it and when it is pressed or released. The selection is shared state for the
 * whole program, and SetSelected tells the old object and then the new one about a change.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>
#include <array>

#include "engine/base/frame.h"
#include "engine/base/scope_exit.h"
#include "engine/host/input.h"
#include "engine/ui/canvas/graphic_raycaster.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/pointer.h"

namespace lantern {
namespace {

using PointerButton = PointerEventData::Button;

// In the order of MouseButton.
std::array<Pointer, 3> mouse{Pointer(-1, PointerButton::Left), Pointer(-2, PointerButton::Right),
                             Pointer(-3, PointerButton::Middle)};
std::vector<Pointer> fingers;
Handle<Holon> selected;
bool changingSelection = false;
// Shared by the update-selected, submit and cancel events, and by selection changes without a
// cause, so a listener that keeps it sees later uses of the same object.
const auto plainEvent = std::make_shared<BaseEventData>();

void HandleMouse() {
  const Vector2 position = Input::GetMousePosition();
  // One raycast serves all three buttons. Without a mouse the hit is null, so the pointers rest on
  // nothing.
  const Handle<Holon> hit = Input::IsMousePresent() ? RaycastTopmost(position) : nullptr;
  for (size_t i = 0; i < mouse.size(); ++i) {
    Pointer& pointer = mouse[i];
    const auto button = static_cast<MouseButton>(i);
    pointer.MoveTo(position, hit.Get());
    if (Input::GetMouseButtonDown(button)) {
      pointer.Press();
    } else if (!Input::GetMouseButton(button)) {
      // Called in every frame in which the button is up, not just at the moment of the lift.
      pointer.Release();
    }
  }
  mouse.front().Scroll(Input::GetWheelDelta());
}

void HandleTouch(const Touch& touch) {
  auto finger = std::ranges::find(fingers, touch.fingerId, &Pointer::GetId);
  // The emplace may move the whole vector, so the iterator is taken from its result.
  if (finger == fingers.end()) finger = fingers.emplace(finger, touch.fingerId, PointerButton::Left);

  // The move comes first, so that a press or a release acts on the object now under the finger.
  finger->MoveTo(touch.position, RaycastTopmost(touch.position));
  if (touch.phase == TouchPhase::Began) finger->Press();
  if (touch.phase == TouchPhase::Ended) finger->Release();
  if (touch.phase == TouchPhase::Canceled) finger->Cancel();
  if (!finger->IsPressed()) finger->Leave();
}

MoveDirection DirectionOf(Key key) {
  switch (key) {
    case Key::Left: return MoveDirection::Left;
    case Key::Up: return MoveDirection::Up;
    case Key::Right: return MoveDirection::Right;
    case Key::Down: return MoveDirection::Down;
    default: return MoveDirection::None;
  }
}

void HandleKeys() {
  // The event is reused, and a flag left from an earlier frame would block the keys for good.
  plainEvent->used = false;
  Dispatch(selected.Get(), &UpdateSelectedHandler::OnUpdateSelected, *plainEvent);
  if (plainEvent->used) return;

  for (const KeyEvent& press : Input::GetKeyEvents()) {
    const MoveDirection direction = DirectionOf(press.key);
    if (direction == MoveDirection::None) continue;
    // The selection is read again for each press, so when the first of two presses in a frame
    // moves it, the second goes to the new object.
    Dispatch(selected.Get(), &MoveHandler::OnMove, *std::make_shared<AxisEventData>(direction));
  }
  // One test for all three keys, so pressing two of them in the same frame submits once.
  if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) ||
      Input::GetKeyDown(Key::Space)) {
    Dispatch(selected.Get(), &SubmitHandler::OnSubmit, *plainEvent);
  }
  if (Input::GetKeyDown(Key::Escape)) Dispatch(selected.Get(), &CancelHandler::OnCancel, *plainEvent);
}

void HandleInput() {
  // A lifted finger stays for the rest of its frame, so that IsPointerOverUi knows where it was lifted.
  std::erase_if(fingers, [](const Pointer& finger) { return !finger.IsPressed(); });
  // Keys run before the pointers, so they reach the object that was selected before this frame's
  // clicks and touches.
  HandleKeys();
  HandleMouse();
  for (const Touch& touch : Input::GetTouches()) HandleTouch(touch);
}

const FrameHook kHandleInput(FramePhase::Events, &HandleInput);

}  // namespace

Holon* EventSystem::GetSelected() { return selected.Get(); }

void EventSystem::SetSelected(Holon* object, BaseEventData* cause) {
  // A handler that selects something while a change is under way is ignored, which keeps the two
  // notifications below paired.
  if (changingSelection || object == selected.Get()) return;
  changingSelection = true;
  const ScopeExit done([] { changingSelection = false; });

  BaseEventData& event = cause ? *cause : *plainEvent;
  Dispatch(selected.Get(), &DeselectHandler::OnDeselect, event);
  // Set between the two calls: during OnDeselect the old object still counts as selected, and by
  // OnSelect the new one does.
  selected = object;
  Dispatch(selected.Get(), &SelectHandler::OnSelect, event);
}

bool EventSystem::IsPointerOverUi() {
  return mouse.front().IsOverUi() || std::ranges::any_of(fingers, &Pointer::IsOverUi);
}

bool EventSystem::IsPointerOverUi(int pointerId) {
  // The mouse buttons share one position and one hit, so the first pointer answers for every
  // negative id.
  if (pointerId < 0) return mouse.front().IsOverUi();
  const auto finger = std::ranges::find(fingers, pointerId, &Pointer::GetId);
  return finger != fingers.end() && finger->IsOverUi();
}

}  // namespace lantern
