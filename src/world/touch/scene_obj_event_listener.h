// Relays pointer clicks on an object to handlers in the host.
#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace lantern {

class Holon;

class SceneObjEventListener final : public Component, public PointerClickHandler {
 public:
  using ClickHandler = Event<PointerEventData*>::Listener;

  // The object's listener, added when it has none.
  static SceneObjEventListener& Get(Holon& holon);
  static void AddOnClick(Holon& holon, ClickHandler handler);
  static void RemoveClick(Holon& holon, const ClickHandler& handler);

  void OnPointerClick(PointerEventData* event) override { onClick.Invoke(event); }

  Event<PointerEventData*> onClick;
};

}  // namespace lantern
