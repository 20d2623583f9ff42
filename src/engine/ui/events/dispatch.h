// Hands an event to the handlers on an object:
//
//   Dispatch(FindHandler<ScrollHandler>(hit), &ScrollHandler::OnScroll, event);
#pragma once

#include <vector>

#include "engine/base/engine_log.h"
#include "engine/ui/events/handlers.h"

namespace lantern {

// The nearest object at or above `start` with an active and enabled Handler, or null.
template <class Handler>
Holon* FindHandler(Holon* start) {
  if (!start || start->IsDestroyed()) return nullptr;
  for (Transform* at = start->GetTransform(); at; at = at->GetParent()) {
    for (Component* component : at->GetHolon()->Components()) {
      if (component->IsActiveAndEnabled() && component->As<Handler>()) return at->GetHolon();
    }
  }
  return nullptr;
}

// Calls every active and enabled handler on `target`, which may be null. An error in one is logged, and the
// next one still runs.
template <class Handler, class Data>
void Dispatch(Holon* target, void (Handler::*handle)(Data*), std::type_identity_t<Data>& event) {
  if (!target || target->IsDestroyed()) return;
  std::vector<Component*> receivers;
  for (Component* component : target->Components()) {
    if (component->IsActiveAndEnabled() && component->As<Handler>()) receivers.push_back(component);
  }
  for (Component* receiver : receivers) {
    if (!receiver->IsDestroyed()) RunGuarded([&] { (receiver->As<Handler>()->*handle)(&event); });
  }
}

}  // namespace lantern
