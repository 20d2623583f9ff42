/*
 * Turns one pointer's moves and presses into events, keeping the state of a press until Release or
 * Cancel ends it. MoveTo stores the position and the hit object that Press, Release and Scroll
 * then read, so it has to run first. Every event shares the data in _event, so what a handler
 * writes there, such as useDragThreshold, steers the later steps. Release and Cancel both finish
 * in EndPress, which clears the press.
 */
#include "engine/ui/events/pointer.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/clock.h"
#include "engine/ui/events/dispatch.h"
#include "engine/ui/events/event_system.h"

namespace lantern {
namespace {

constexpr double kRepeatedClickSeconds = 0.3;

// An object is not below itself, so a widget that takes both the press and the click keeps its
// click.
bool IsBelow(const Holon* object, const Holon* ancestor) {
  return object && ancestor && object != ancestor &&
         object->GetTransform()->IsChildOf(ancestor->GetTransform());
}

}  // namespace

Pointer::Pointer(int id, PointerEventData::Button button) {
  _event->pointerId = id;
  _event->button = button;
}

void Pointer::MoveTo(Vector2 position, Holon* hit) {
  _event->delta = std::exchange(_placed, true) ? position - _event->position : Vector2();
  _event->position = position;
  _event->pointerEnter = hit;
  _overUi = hit != nullptr;
  // The mouse has three of these, but enters an object once.
  if (_event->IsPrimary()) Hover(hit);
  if (_pressed) Drag();
}

void Pointer::Hover(Holon* hit) {
  if (hit ? !_hovered.empty() && _hovered.front().Get() == hit : _hovered.empty()) return;

  std::vector<Handle<Holon>> now;
  for (Transform* at = hit ? hit->GetTransform() : nullptr; at; at = at->GetParent())
    now.emplace_back(at->GetHolon());
  // Stored before any handler runs, so a handler that calls back sees the new state. Moving from a
  // button to the panel around it turns [button, panel, root] into [panel, root]: the button gets
  // an exit and nothing gets an enter.
  const std::vector<Handle<Holon>> before = std::exchange(_hovered, now);

  for (const Handle<Holon>& object : before) {
    if (!std::ranges::count(now, object)) Dispatch(object.Get(), &PointerExitHandler::OnPointerExit, *_event);
  }
  for (const Handle<Holon>& object : now) {
    if (!std::ranges::count(before, object))
      Dispatch(object.Get(), &PointerEnterHandler::OnPointerEnter, *_event);
  }
}

void Pointer::Leave() {
  Hover(nullptr);
  _event->pointerEnter = nullptr;
}

void Pointer::Press() {
  if (_pressed) Cancel();
  PointerEventData& event = *_event;
  Holon* hit = event.pointerEnter.Get();
  _pressed = true;
  event.delta = {};
  event.pressPosition = event.position;
  event.rawPointerPress = hit;
  event.useDragThreshold = true;

  // A hit without any select handler gives null here, so a press on empty space deselects too.
  // Selecting the new object is left to its own handlers.
  if (FindHandler<SelectHandler>(hit) != EventSystem::GetSelected())
    EventSystem::SetSelected(nullptr, &event);

  Holon* downTarget = FindHandler<PointerDownHandler>(hit);
  _upTarget = FindHandler<PointerUpHandler>(hit);
  _clickTarget = FindHandler<PointerClickHandler>(hit);
  event.pointerPress = downTarget ? downTarget : _clickTarget.Get();
  // A press that a slider takes is no click on the panel around it.
  event.eligibleForClick = !IsBelow(downTarget, _clickTarget.Get());
  CountClick();
  Dispatch(downTarget, &PointerDownHandler::OnPointerDown, event);

  event.pointerDrag = FindHandler<DragHandler>(hit);
  Dispatch(event.pointerDrag.Get(), &PotentialDragHandler::OnInitializePotentialDrag, event);
}

void Pointer::CountClick() {
  const double now = Clock::PreciseRealTime();
  // Each gap runs from the press before: presses on one object at 0, 0.2 and 0.6 seconds count 1,
  // 2 and 1.
  const bool repeats = _event->pointerPress == _lastPressed && now - _lastPressTime < kRepeatedClickSeconds;
  _event->clickCount = repeats ? _event->clickCount + 1 : 1;
  _lastPressed = _event->pointerPress;
  _lastPressTime = now;
}

void Pointer::Drag() {
  PointerEventData& event = *_event;
  if (!event.pointerDrag || event.delta == Vector2()) return;
  if (!event.dragging) {
    const float distance = glm::distance(event.position, event.pressPosition);
    // Measured from the press, so slow moves add up: from (100, 100), a pointer at (106, 107) is
    // about 9.2 pixels away and waits, while one at (106, 108) is 10 away and drags.
    if (event.useDragThreshold && distance < EventSystem::kDragThreshold) return;
    BeginDrag();
  }
  Dispatch(event.pointerDrag.Get(), &DragHandler::OnDrag, event);
}

void Pointer::BeginDrag() {
  PointerEventData& event = *_event;
  Dispatch(event.pointerDrag.Get(), &BeginDragHandler::OnBeginDrag, event);
  event.dragging = true;
  // A button in a list lets go once the list starts to scroll.
  if (_clickTarget != event.pointerDrag) event.eligibleForClick = false;
  if (event.pointerPress && event.pointerPress != event.pointerDrag) SendUp();
}

void Pointer::SendUp() {
  // Taken out first, so that a release after the early up of a drag does not send it again.
  const Handle<Holon> nearest = std::exchange(_upTarget, nullptr);
  Dispatch(nearest.Get(), &PointerUpHandler::OnPointerUp, *_event);
  if (_event->pointerPress != nearest)
    Dispatch(_event->pointerPress.Get(), &PointerUpHandler::OnPointerUp, *_event);
  _event->pointerPress = nullptr;
}

void Pointer::Release() {
  if (!_pressed) return;
  PointerEventData& event = *_event;
  const Handle<Holon> pressed = event.pointerPress;
  SendUp();
  // Put back for the click and drop handlers, since SendUp clears it. EndPress then clears it for
  // good.
  event.pointerPress = pressed;

  if (event.eligibleForClick &&
      FindHandler<PointerClickHandler>(event.pointerEnter.Get()) == _clickTarget.Get()) {
    Dispatch(_clickTarget.Get(), &PointerClickHandler::OnPointerClick, event);
  }
  // The drop goes out before EndPress ends the drag, while pointerDrag still names what was
  // dragged.
  if (event.dragging)
    Dispatch(FindHandler<DropHandler>(event.pointerEnter.Get()), &DropHandler::OnDrop, event);
  EndPress();
}

void Pointer::Cancel() {
  if (!_pressed) return;
  SendUp();
  EndPress();
}

void Pointer::EndPress() {
  PointerEventData& event = *_event;
  if (event.dragging) Dispatch(event.pointerDrag.Get(), &EndDragHandler::OnEndDrag, event);
  _pressed = event.dragging = event.eligibleForClick = false;
  event.pointerPress = event.rawPointerPress = event.pointerDrag = nullptr;
}

void Pointer::Scroll(Vector2 notches) {
  _event->scrollDelta = notches;
  if (notches == Vector2()) return;
  Dispatch(FindHandler<ScrollHandler>(_event->pointerEnter.Get()), &ScrollHandler::OnScroll, *_event);
}

}  // namespace lantern
