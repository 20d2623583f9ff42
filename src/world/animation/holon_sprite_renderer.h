// What the world and UI renderers have in common: an object of their own, which the animator activates,
// places and at last destroys.
#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/scene/holon.h"
#include "world/animation/sprite_renderer_contract.h"

namespace lantern {

class KHolonSpriteRenderer : public IKSpriteRenderer {
 public:
  void SetActive(bool active) final;
  bool IsActive() const final {
    const Holon* holon = _holon.Get();
    return holon && holon->IsActive() && holon->IsActiveInTree();
  }
  Transform* GetTransform() const final;

  // Null once the object is gone.
  Holon* GetHolon() const { return _holon.Get(); }

 protected:
  explicit KHolonSpriteRenderer(Holon* holon);
  void DestroyHolon();

 private:
  Handle<Holon> _holon;
};

}  // namespace lantern
