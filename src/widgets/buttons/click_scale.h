// Scales its element up while the pointer is down on it, and back when it is released.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/events/handlers.h"

namespace lantern {

class ClickScale final : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  // A new tween starts beside one that still runs.
  void OnPointerDown(PointerEventData* event) override;
  void OnPointerUp(PointerEventData* event) override;

  void OnEnable() override { Setter(beginScale); }
  void OnDisable() override { Setter(beginScale); }

  Vector3 Getter() const;
  void Setter(Vector3 scale);

  Vector3 beginScale{1, 1, 1};
  Vector3 endScale{1.1f, 1.1f, 1.1f};
  float duration = 0.05f;
};

}  // namespace lantern
