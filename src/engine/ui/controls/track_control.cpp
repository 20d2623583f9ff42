/*
 * Turns a share of a track, from 0 at the lowest value to 1 at the highest, into anchors and a
 * screen point back into such a share. Both ways flip the share for reversed directions, so
 * derived controls need not know the direction. Arrow keys along the track's axis become calls to
 * Step unless navigation finds a neighbour there. Changes of direction or handle, enabling and the
 * prelayout stage each call PlaceParts.
 */
#include "engine/ui/controls/track_control.h"

#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/controls/control_members.h"
#include "engine/ui/controls/rect_flip.h"

namespace lantern {
namespace {

const Kind& kTrackControlKind =
    WithCanvasElement(Describe<TrackControl, Selectable>("TrackControl"))
        .Property(
            "direction", &TrackControl::GetDirection,
            [](TrackControl& control, TrackControl::Direction direction) { control.SetDirection(direction); })
        .Property("handleRect", &TrackControl::GetHandleRect, &TrackControl::SetHandleRect)
        .Variable("onValueChanged", &TrackControl::onValueChanged)
        .Method("SetDirection", &TrackControl::SetDirection)
        .Method("OnInitializePotentialDrag", &TrackControl::OnInitializePotentialDrag)
        .Method("OnDrag", &TrackControl::OnDrag);

// Gives null for a missing part or one without a parent, which PlaceOnTrack takes as nothing to do
// and FindOnTrack as a reason to measure along the control itself.
RectTransform* FindTrack(const RectTransform* part) {
  return part && part->GetParent() ? part->GetParent()->AsRect() : nullptr;
}

// Runs `change` on the element and its descendants, and leaves the element's pivot where it was on screen.
void ChangeInPlace(RectTransform& root, auto change) {
  const Vector3 position = root.GetLocalPosition();
  for (RectTransform* element : root.GetHolon()->GetComponentsInChildren<RectTransform>(true))
    change(*element);
  root.SetLocalPosition(position);
}

}  // namespace

void TrackControl::SetDirection(Direction direction, bool includeRectLayouts) {
  // Both are read before the direction changes, because they are derived from it. Going from
  // LeftToRight to TopToBottom changes the axis and the reversal, so the rects are transposed and
  // then mirrored along the new axis.
  const int oldAxis = GetAxis();
  const bool wasReversed = IsReversed();
  _direction = direction;
  if (RectTransform* root = includeRectLayouts ? GetRectTransform() : nullptr) {
    const int axis = GetAxis();
    if (axis != oldAxis) ChangeInPlace(*root, &TransposeRect);
    if (IsReversed() != wasReversed)
      ChangeInPlace(*root, [axis](RectTransform& each) { MirrorRect(each, axis); });
  }
  PlaceParts();
}

void TrackControl::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  PlaceParts();
}

bool TrackControl::IsAlongAxis(MoveDirection side) const { return ToVector(side)[GetAxis()] != 0; }

Selectable* TrackControl::FindNeighbour(MoveDirection side) const {
  if (GetNavigation().mode == Navigation::Mode::Automatic && IsAlongAxis(side)) return nullptr;
  return Selectable::FindNeighbour(side);
}

void TrackControl::OnMove(AxisEventData* event) {
  const MoveDirection side = Require(event).moveDir;
  // A neighbour along the axis wins over stepping, so an explicit target on that side takes the
  // key. Automatic mode finds none there, which leaves the key to Step.
  if (!IsUsable() || !IsAlongAxis(side) || FindNeighbour(side)) return Selectable::OnMove(event);
  const bool forwards = ToVector(side)[GetAxis()] > 0;
  // On a RightToLeft track, the right key is forwards and the track is reversed, so the sign is -1
  // and the value falls.
  Step(forwards != IsReversed() ? 1 : -1);
}

void TrackControl::OnInitializePotentialDrag(PointerEventData* event) {
  Require(event).useDragThreshold = false;
}

void TrackControl::Rebuild(RebuildStage stage) {
  if (stage == RebuildStage::Prelayout) PlaceParts();
}

void TrackControl::OnEnable() {
  Selectable::OnEnable();
  PlaceParts();
}

void TrackControl::PlaceOnTrack(RectTransform* part, float from, float to) const {
  if (!FindTrack(part)) return;
  Vector2 min{0, 0};
  Vector2 max{1, 1};
  // Reversing swaps the ends as well as flipping them, to keep the minimum below the maximum: 0 to
  // 0.3 becomes 0.7 to 1. The other axis keeps 0 to 1 and spans the track's full breadth.
  min[GetAxis()] = IsReversed() ? 1 - to : from;
  max[GetAxis()] = IsReversed() ? 1 - from : to;
  part->SetAnchorMin(min);
  part->SetAnchorMax(max);
}

std::optional<float> TrackControl::FindOnTrack(const RectTransform* part, Vector2 screenPoint) const {
  const RectTransform* track = FindTrack(part);
  if (!track) track = GetRectTransform();
  if (!track) return std::nullopt;
  const int axis = GetAxis();
  const Rect& rect = track->GetRect();
  const std::optional<Vector2> local = ScreenToLocalPoint(*track, screenPoint, FindEventCamera(*track));
  // A track without length has no shares, and the division below would fail on it. The negated
  // comparison turns away NaN too.
  if (!local || !(rect.Size()[axis] > 0)) return std::nullopt;
  // Not clamped, so a point past an end gives less than 0 or more than 1. On a track 200 long that
  // starts at -100, a local 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
  const float share = (*local - rect.Min())[axis] / rect.Size()[axis];
  return IsReversed() ? 1 - share : share;
}

bool TrackControl::IsOverHandle(Vector2 screenPoint) const {
  return _handle && RectContainsScreenPoint(*_handle, screenPoint, FindEventCamera(*_handle));
}

}  // namespace lantern
