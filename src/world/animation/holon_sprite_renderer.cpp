/*
 * Forwards activity, transform and destruction to one scene object held by a handle, which is
 * looked up on each call because the object may go before its renderer.
 */
#include "world/animation/holon_sprite_renderer.h"

#include "engine/scene/holon.h"

namespace lantern {

KHolonSpriteRenderer::KHolonSpriteRenderer(Holon* holon) : _holon(holon) {}

void KHolonSpriteRenderer::SetActive(bool active) {
  if (Holon* holon = _holon.Get()) holon->SetActive(active);
}

Transform* KHolonSpriteRenderer::GetTransform() const {
  const Holon* holon = _holon.Get();
  return holon ? holon->GetTransform() : nullptr;
}

// Clearing the handle makes a second call harmless, as when an explicit Dispose is followed by the
// destructor's.
void KHolonSpriteRenderer::DestroyHolon() {
  if (Holon* holon = _holon.Get()) Destroy(holon);
  _holon = nullptr;
}

}  // namespace lantern
