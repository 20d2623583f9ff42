/*
 * Finds the control that a directional move leads to, and selects it. OnMove asks FindNeighbour,
 * which returns an explicit target or, if the mode allows that axis, has FindSelectable score the
 * enabled controls by their place in the world.
 */
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/rotation.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/events/event_system.h"

namespace lantern {
namespace {

Rect RectOf(const Selectable& control) {
  const RectTransform* element = control.GetRectTransform();
  return element ? element->GetRect() : Rect();
}

// Where a ray from the control's centre leaves its rectangle, in the world.
Vector3 FindEdge(const Selectable& control, Vector3 direction) {
  const Transform& transform = *control.GetTransform();
  Vector2 local = Inverse(transform.GetRotation()) * direction;
  // Scaling the longer component to 1 puts the point on the border: (0.6, 0.8) becomes (0.75, 1),
  // which in a 100 by 40 rectangle is (37.5, 20) from the centre. A zero vector would divide by
  // zero.
  if (local != Vector2()) local /= std::max(std::abs(local.x), std::abs(local.y));
  const Rect rect = RectOf(control);
  return transform.TransformPoint({rect.Center() + rect.Size() * local * 0.5f, 0});
}

}  // namespace

Selectable* Selectable::FindSelectable(Vector3 direction) const {
  direction = Normalized(direction);
  const Vector3 start = FindEdge(*this, direction);
  Selectable* best = nullptr;
  float bestScore = 0;
  for (Selectable* other : All()) {
    if (other == this || other->_navigation.mode == Navigation::Mode::None || !other->IsInteractable())
      continue;
    const Vector3 way = other->GetTransform()->TransformPoint({RectOf(*other).Center(), 0}) - start;
    // Falls with the distance and with the angle, and is negative behind.
    const float score = glm::dot(direction, way) / glm::dot(way, way);
    // Starting from 0 leaves out what lies behind or exactly sideways, and a tie keeps the control
    // found first.
    if (score > bestScore) {
      best = other;
      bestScore = score;
    }
  }
  return best;
}

Selectable* Selectable::FindNeighbour(MoveDirection side) const {
  using enum Navigation::Mode;
  if (_navigation.mode == Explicit) {
    switch (side) {
      case MoveDirection::Left: return _navigation.leftTarget.Get();
      case MoveDirection::Up: return _navigation.upTarget.Get();
      case MoveDirection::Right: return _navigation.rightTarget.Get();
      case MoveDirection::Down: return _navigation.downTarget.Get();
      default: return nullptr;
    }
  }
  const Vector2 direction = ToVector(side);
  if (_navigation.mode != Automatic && _navigation.mode != (direction.x != 0 ? Horizontal : Vertical))
    return nullptr;
  // Sides are the control's own, so they turn with its rotation.
  return FindSelectable(GetTransform()->GetRotation() * Vector3(direction, 0));
}

void Selectable::OnMove(AxisEventData* event) {
  Selectable* next = FindNeighbour(Require(event).moveDir);
  // An explicit target may be inactive, unlike one found through All.
  if (next && next->IsActiveAndEnabled()) EventSystem::SetSelected(next->GetHolon(), event);
}

}  // namespace lantern
