/*
 * Moves content behind a view and reports where it is. Drag, wheel and coasting go through
 * SetContentAnchoredPosition, which lets a derived list refresh its items, and GetWayBack tells
 * how far the content lies past an edge. OnLateFrame runs the motion between drags, or measures
 * the speed during one, then compares the state with `_reported` to decide whether to raise
 * onValueChanged.
 */
#include "engine/ui/controls/scroll_view.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/scope_exit.h"
#include "engine/math/scalar.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/controls/scroll_physics.h"
#include "engine/ui/layout/layout_rebuilder.h"

namespace lantern {
namespace {

// How quickly the measured speed follows the pointer, for each second.
constexpr float kSpeedTracking = 10;

std::optional<Vector2> FindPointer(const RectTransform& view, Vector2 screenPoint) {
  return ScreenToLocalPoint(view, screenPoint, FindEventCamera(view));
}

}  // namespace

Rect ScrollView::GetViewBounds() const { return GetViewRect() ? GetViewRect()->GetRect() : Rect(); }

Rect ScrollView::GetBoundsInView(const RectTransform& element) const {
  return GetViewRect() ? GetRectIn(element, *GetViewRect()) : Rect();
}

Rect ScrollView::GetContentBounds() const {
  const Rect view = GetViewBounds();
  if (!_content) return view;
  const Rect bounds = GetBoundsInView(*_content);
  // Content smaller than the view is widened by the shares of its pivot: 60 in a view of 100 with
  // pivot 1 gets all 40 on the min side. Nothing is then hidden, and the content rests on its
  // pivot's side.
  const Vector2 shortfall = glm::max(view.Size() - bounds.Size(), Vector2());
  const Vector2 pivot = _content->GetPivot();
  return Rect::FromCorners(bounds.Min() - shortfall * pivot, bounds.Max() + shortfall * (1.0f - pivot));
}

ScrollView::State ScrollView::MeasureState() const {
  if (!_content) return {};
  return {_content->GetAnchoredPosition(), GetViewBounds().Size(),
          _content->GetRect().Size() * Vector2(_content->GetLocalScale())};
}

Vector2 ScrollView::GetWayBack() const {
  Vector2 way;
  if (movementType != MovementType::Elastic && movementType != MovementType::Clamped) return way;
  const Rect view = GetViewBounds();
  const Rect content = GetContentBounds();
  const Vector2 pastMin = view.Min() - content.Min();
  const Vector2 pastMax = view.Max() - content.Max();
  for (const int axis : {0, 1}) {
    if (!Scrolls(axis)) continue;
    // In a view from 0 to 100, content from 20 to 220 needs a move of -20, and content from -130
    // to 70 one of 30. The bounds are at least as large as the view, so only one end can lie
    // inside it.
    if (pastMin[axis] < -kRoundingNoise) way[axis] = pastMin[axis];
    if (pastMax[axis] > kRoundingNoise) way[axis] = pastMax[axis];
  }
  return way;
}

float ScrollView::GetNormalizedPosition(int axis) const {
  const Rect view = GetViewBounds();
  const Rect content = GetContentBounds();
  const float hidden = (content.Size() - view.Size())[axis];
  const float passed = (view.Min() - content.Min())[axis];
  // Without hidden content there is nothing to divide by, so the answer is one end or the other.
  if (hidden <= kRoundingNoise) return passed > kRoundingNoise ? 1 : 0;
  return passed / hidden;
}

void ScrollView::SetNormalizedPosition(int axis, float position) {
  if (!std::isfinite(position)) return;
  // The content may have grown in this very frame.
  ForceUpdateCanvases();
  if (!_content) return;
  const Rect view = GetViewBounds();
  const Rect content = GetContentBounds();
  // This solves GetNormalizedPosition for the content's place: with 200 hidden and the content's
  // min 50 below the view's, position 0.5 gives -50.
  const Vector2 move = view.Min() - position * (content.Size() - view.Size()) - content.Min();
  if (std::abs(move[axis]) <= kRoundingNoise) return;

  Vector2 place = _content->GetAnchoredPosition();
  place[axis] += move[axis];
  _content->SetAnchoredPosition(place);
  velocity[axis] = 0;
  RefreshItems();
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
  for (const int axis : {0, 1}) SetNormalizedPosition(axis, position[axis]);
}

void ScrollView::SetContentAnchoredPosition(Vector2 position) {
  if (!_content) return;
  const Vector2 present = _content->GetAnchoredPosition();
  for (const int axis : {0, 1}) {
    // An axis that is off, or a number that is not finite, keeps its present place.
    if (!Scrolls(axis) || !std::isfinite(position[axis])) position[axis] = present[axis];
  }
  if (position == present) return;
  _content->SetAnchoredPosition(position);
  RefreshItems();
}

void ScrollView::MoveContent(Vector2 move) {
  if (_content) SetContentAnchoredPosition(_content->GetAnchoredPosition() + move);
}

void ScrollView::ShiftContent(Vector2 shift) {
  if (_content) _content->SetAnchoredPosition(_content->GetAnchoredPosition() + shift);
  // Unshifted, these would make the next OnDrag undo the shift and OnLateFrame take it for speed.
  _contentStart += shift;
  _reported.position += shift;
}

void ScrollView::RefreshItems() {
  // An UpdateItems that scrolls the content would otherwise come back in here.
  if (!_content || _updatingItems) return;
  _updatingItems = true;
  const ScopeExit done([this] { _updatingItems = false; });
  if (UpdateItems(GetViewBounds(), GetBoundsInView(*_content))) ForceUpdateCanvases();
}

void ScrollView::OnInitializePotentialDrag(PointerEventData* event) {
  if (Require(event).IsPrimary()) StopMovement();
}

void ScrollView::OnBeginDrag(PointerEventData* event) {
  if (!Require(event).IsPrimary() || !IsActive()) return;
  // From before the move that began the drag, so that the content follows that one too.
  const std::optional<Vector2> pointer = FindPointer(*GetViewRect(), event->position - event->delta);
  if (!pointer) return;
  _pointerStart = *pointer;
  _contentStart = _content->GetAnchoredPosition();
  _dragging = true;
}

void ScrollView::OnDrag(PointerEventData* event) {
  if (!Require(event).IsPrimary() || !IsActive() || !_dragging) return;
  const std::optional<Vector2> pointer = FindPointer(*GetViewRect(), event->position);
  if (!pointer) return;

  // The edges are measured after the move, once a recycling list has made the rows that it uncovers.
  SetContentAnchoredPosition(_contentStart + *pointer - _pointerStart);
  Vector2 way = GetWayBack();
  // Elastic content goes only part of the way back: 100 past the edge of a view of 100, it returns
  // by 64.5 at rubber scale 1 and stays 35.5 out. Clamped content goes the whole way.
  if (movementType == MovementType::Elastic) {
    for (const int axis : {0, 1})
      way[axis] -= RubberBand(way[axis], GetViewBounds().Size()[axis]) * GetRubberScale();
  }
  MoveContent(way);
}

void ScrollView::OnEndDrag(PointerEventData* event) {
  if (Require(event).IsPrimary()) _dragging = false;
}

void ScrollView::OnScroll(PointerEventData* event) {
  Vector2 notches = Require(event).scrollDelta;
  if (!IsActive()) return;
  // A view with one axis takes either wheel.
  if (horizontal != vertical)
    notches = Vector2(std::abs(notches.x) > std::abs(notches.y) ? notches.x : notches.y);
  MoveContent(Vector2(notches.x, -notches.y) * scrollSensitivity);
  // Elastic content may stay past the edge here, as Coast springs it back.
  if (movementType == MovementType::Clamped) MoveContent(GetWayBack());
}

void ScrollView::Coast(float seconds) {
  const Vector2 way = GetWayBack();
  Vector2 move;
  for (const int axis : {0, 1}) {
    if (movementType == MovementType::Elastic && way[axis] != 0) {
      move[axis] = SpringStep(way[axis], velocity[axis], elasticity, seconds);
    } else {
      if (!inertia) velocity[axis] = 0;
      move[axis] = CoastStep(velocity[axis], decelerationRate, seconds);
    }
  }
  MoveContent(move);
  if (movementType != MovementType::Clamped) return;

  // Measured again, since the move may have passed an edge; only an axis that did so loses its
  // speed.
  const Vector2 overshoot = GetWayBack();
  MoveContent(overshoot);
  for (const int axis : {0, 1}) {
    if (overshoot[axis] != 0) velocity[axis] = 0;
  }
}

void ScrollView::OnLateFrame() {
  // The frame's own layout comes later, and content that has had none would spring to the wrong edge.
  if (_content && !std::exchange(_laidOut, true)) ForceUpdateCanvases();
  if (!IsActive()) return;

  const float seconds = Clock::RealDelta();
  if (!_dragging) {
    Coast(seconds);
  } else if (inertia && seconds > 0) {
    const Vector2 speed = (_content->GetAnchoredPosition() - _reported.position) / seconds;
    // At 60 frames a second each frame closes a sixth of the difference, which evens out jerky
    // pointer moves.
    velocity = Lerp(velocity, speed, seconds * kSpeedTracking);
  }

  const bool changed = MeasureState() != _reported;
  // Remembered before the listeners run, so that a move of theirs is reported in the next frame.
  if (changed) RememberState();
  UpdateBars();
  if (changed) Raise(onValueChanged, GetNormalizedPosition());
}

void ScrollView::Rebuild(RebuildStage stage) {
  if (stage != RebuildStage::PostLayout) return;
  _laidOut = true;
  // What the layout itself changed is not scrolling, so the listeners are not told of it.
  RememberState();
  UpdateBars();
}

void ScrollView::MarkLayoutStale() {
  if (IsActiveAndEnabled()) LayoutRebuilder::MarkForRebuild(GetRectTransform());
}

void ScrollView::OnEnable() {
  MarkLayoutStale();
  QueueLayoutRebuild(*this);
}

void ScrollView::OnDisable() {
  // With `_laidOut` cleared, the next enabling lays the content out before it can spring.
  _dragging = _laidOut = false;
  StopMovement();
}

}  // namespace lantern
