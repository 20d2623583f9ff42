/*
 * Relays the events of one object to its script callbacks, and follows the left mouse button and
 * the first touch frame by frame. OnFrame reads global input, so isPress turns true wherever the
 * press lands. Each callback goes out through Raise, which skips empty and expired ones.
 */
#include "ui/event_trigger_listener.h"

#include "engine/base/engine_log.h"
#include "engine/host/input.h"
#include "engine/reflect/script_value.h"
#include "engine/ui/events/event_system.h"

namespace lantern {
namespace {

bool IsFirstTouchIn(TouchPhase phase) {
  const auto touches = Input::GetTouches();
  return !touches.empty() && touches.front().phase == phase;
}

}  // namespace

void EventTriggerListener::OnPointerUp(PointerEventData*) {
  isPress = false;
  Raise(onUp);
}

void EventTriggerListener::OnPointerClick(PointerEventData* data) {
  if (onClick) Raise(onClick, Require(data).pointerEnter.Get());
}

void EventTriggerListener::OnFrame() {
  if (Input::GetMouseButtonDown(MouseButton::Left) || IsFirstTouchIn(TouchPhase::Began)) {
    EngineLog::Message(EventSystem::IsPointerOverUi() ? "触摸在UI上按下" : "没有触摸在UI上按下");
    isPress = true;
  }
  // Tested after the press, so a press and release within one frame leave isPress false.
  if (Input::GetMouseButtonUp(MouseButton::Left) || IsFirstTouchIn(TouchPhase::Ended)) {
    EngineLog::Message(EventSystem::IsPointerOverUi() ? "触摸在UI上松开" : "没有触摸在UI上松开");
    isPress = false;
  }
  if (isPress) {
    OnPress();
  } else {
    OnLoosen();
  }
}

void EventTriggerListener::Raise(VoidDelegate callback, Holon* holon) {
  if (callback && !IsExpired(callback)) callback(holon);
}

}  // namespace lantern
