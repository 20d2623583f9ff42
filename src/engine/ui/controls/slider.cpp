/*
 * Keeps a number within a range and mirrors it in the anchors of the fill and the handle. The
 * range setters, the keys and the pointer all end in SetValue, which clamps, rounds, places the
 * parts and only then raises the event. Pointer input arrives as a share of the track and becomes
 * a value through SetNormalizedValue.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"

namespace lantern {
namespace {

constexpr float kStepShare = 0.1f;

const Kind& kSliderKind =
    Describe<Slider, TrackControl>("Slider")
        .Property("fillRect", &Slider::GetFillRect, &Slider::SetFillRect)
        .Property("minValue", &Slider::GetMinValue, &Slider::SetMinValue)
        .Property("maxValue", &Slider::GetMaxValue, &Slider::SetMaxValue)
        .Property("wholeNumbers", &Slider::GetWholeNumbers, &Slider::SetWholeNumbers)
        .Property("value", &Slider::GetValue, &Slider::SetValue)
        .Derived("normalizedValue", &Slider::GetNormalizedValue, &Slider::SetNormalizedValue);

}  // namespace

void Slider::SetValue(float value) {
  value = Clamp(value, _minValue, _maxValue);
  // Adding 0 turns the -0 that rounding may give into 0.
  if (_wholeNumbers) value = std::nearbyint(value) + 0.0f;
  const bool changed = std::exchange(_value, value) != value;
  // Runs even for an unchanged value, because the range may have moved: 5 lies at 0.5 in 0 to 10,
  // but at 0.25 once the maximum is 20.
  PlaceParts();
  if (changed) Raise(onValueChanged, value);
}

void Slider::SetMinValue(float minimum) {
  if (std::exchange(_minValue, minimum) != minimum) SetValue(_value);
}

void Slider::SetMaxValue(float maximum) {
  if (std::exchange(_maxValue, maximum) != maximum) SetValue(_value);
}

void Slider::SetWholeNumbers(bool whole) {
  if (std::exchange(_wholeNumbers, whole) != whole) SetValue(_value);
}

void Slider::SetFillRect(RectTransform* fill) {
  _fill = fill;
  PlaceParts();
}

void Slider::PlaceParts() {
  const float share = GetNormalizedValue();
  PlaceOnTrack(GetHandleRect(), share, share);

  Image* image = _fill ? _fill->GetHolon()->GetComponent<Image>() : nullptr;
  const bool fillsItself = image && image->GetType() == Image::Type::Filled;
  if (fillsItself) image->SetFillAmount(share);
  // A filled image gets the whole track, since stretching it as well would apply the share twice
  // and show 0.5 as 0.25.
  PlaceOnTrack(GetFillRect(), 0, fillsItself ? 1 : share);
}

void Slider::Step(int sign) {
  SetValue(_value + sign * (_wholeNumbers ? 1 : (_maxValue - _minValue) * kStepShare));
}

std::optional<float> Slider::FindShare(Vector2 screenPoint) const {
  return FindOnTrack(GetHandleRect() ? GetHandleRect() : GetFillRect(), screenPoint);
}

void Slider::OnPointerDown(PointerEventData* event) {
  if (!Accepts(event)) return;
  Selectable::OnPointerDown(event);
  const std::optional<float> share = FindShare(event->position);
  if (!share) return;
  const bool takesHandle = IsOverHandle(event->position);
  // Keeps the value from jumping when the handle is taken off-centre: a press at 0.53 with the
  // value at 0.5 gives a grip of 0.03, so a drag to 0.73 sets 0.7.
  _grip = takesHandle ? *share - GetNormalizedValue() : 0;
  if (!takesHandle) SetNormalizedValue(*share);
}

void Slider::OnDrag(PointerEventData* event) {
  if (!Accepts(event)) return;
  if (const std::optional<float> share = FindShare(event->position)) SetNormalizedValue(*share - _grip);
}

}  // namespace lantern
