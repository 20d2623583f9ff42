// The events of controls: shared objects, which a script may hand to several controls or replace with nil.
#pragma once

#include "engine/base/event.h"

namespace lantern {

template <class... Args>
using SharedEvent = std::shared_ptr<Event<Args...>>;

// Takes its own reference, because a listener may replace the event. Does nothing for null.
template <class... Args>
void Raise(SharedEvent<Args...> event, std::type_identity_t<Args>... args) {
  if (event) event->Invoke(args...);
}

}  // namespace lantern
