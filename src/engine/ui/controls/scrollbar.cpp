/*
 * Turns pointer input, steps and calls from code into a value from 0 to 1, and places the handle
 * to match. Every change of the value passes through SetValue, which clamps it, snaps it to a step
 * and notifies. A press beside the handle starts a paging tasklet; release, a drag or another
 * press stops it.
 */
#include "engine/ui/controls/scrollbar.h"

#include <cmath>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

constexpr float kKeyStep = 0.1f;
constexpr float kPageRepeatSeconds = 0.1f;

const Kind& kScrollbarKind =
    Describe<Scrollbar, TrackControl>("Scrollbar")
        .Property("size", &Scrollbar::GetSize, &Scrollbar::SetSize)
        .Property("numberOfSteps", &Scrollbar::GetNumberOfSteps, &Scrollbar::SetNumberOfSteps)
        .Property("value", &Scrollbar::GetValue, &Scrollbar::SetValue)
        .Method("OnBeginDrag", &Scrollbar::OnBeginDrag);

}  // namespace

void Scrollbar::SetValue(float value) {
  value = Clamp01(value);
  // Five steps have four gaps: 0.3 * 4 = 1.2 rounds to 1, which gives 0.25.
  if (_numberOfSteps > 1) value = std::nearbyint(value * (_numberOfSteps - 1)) / (_numberOfSteps - 1);
  // The new value is stored before anyone is told, and an equal one ends here, which stops a
  // listener that sets the same value back from looping.
  if (std::exchange(_value, value) == value) return;
  PlaceParts();
  onMoved.Invoke(value);
  Raise(onValueChanged, value);
}

void Scrollbar::SetSize(float size) {
  _size = Clamp01(size);
  PlaceParts();
}

void Scrollbar::SetNumberOfSteps(int count) {
  if (std::exchange(_numberOfSteps, count) != count) SetValue(_value);
}

void Scrollbar::PlaceParts() { PlaceOnTrack(GetHandleRect(), GetHandleStart(), GetHandleStart() + _size); }

float Scrollbar::AtLeastOneStep(float distance) const {
  // With five steps, a distance of 0.1 becomes 0.25; left as it was, SetValue would round it back
  // to the start.
  return _numberOfSteps > 1 ? std::max(distance, 1.0f / (_numberOfSteps - 1)) : distance;
}

void Scrollbar::Step(int sign) {
  SetValue(_value + sign * AtLeastOneStep(_numberOfSteps > 1 ? 0 : kKeyStep));
}

void Scrollbar::OnPointerDown(PointerEventData* event) {
  if (!Accepts(event)) return;
  Selectable::OnPointerDown(event);
  _paging.Stop();
  const std::optional<float> share = FindOnTrack(GetHandleRect(), event->position);
  if (!share) return;
  const bool takesHandle = IsOverHandle(event->position);
  _grip = takesHandle ? *share - GetHandleCentre() : 0;
  if (!takesHandle) _paging = StartTasklet(PageTowards(*share), this);
}

Tasklet Scrollbar::PageTowards(float share) {
  const int sign = share < GetHandleCentre() ? -1 : 1;
  while (IsUsable() && (share - GetHandleCentre()) * sign > _size / 2) {
    // The handle's start is the value times 1 - _size, so a handle's length on the track is this
    // much in value. At size 0.2 that is 0.25.
    SetValue(_value + sign * AtLeastOneStep(_size / (1 - _size)));
    co_await RealSeconds(kPageRepeatSeconds);
  }
}

void Scrollbar::OnPointerUp(PointerEventData* event) {
  Selectable::OnPointerUp(event);
  _paging.Stop();
}

void Scrollbar::OnBeginDrag(PointerEventData* event) {
  if (Accepts(event)) _paging.Stop();
}

void Scrollbar::OnDrag(PointerEventData* event) {
  // A full-length handle has nowhere to go, and the division below would be by zero.
  if (!Accepts(event) || _size == 1) return;
  const std::optional<float> share = FindOnTrack(GetHandleRect(), event->position);
  // Undoes GetHandleStart. With size 0.2, share 0.7 and grip 0.1, the handle starts at 0.5 and the
  // value is 0.5 / 0.8 = 0.625.
  if (share) SetValue((*share - _grip - _size / 2) / (1 - _size));
}

}  // namespace lantern
