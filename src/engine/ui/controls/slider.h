// A control that picks a number from a range, and shows it with a fill and a handle.
#pragma once

#include "engine/math/scalar.h"
#include "engine/ui/controls/track_control.h"

namespace lantern {

// Every setter that changes the value notifies.
class Slider : public TrackControl {
 public:
  float GetValue() const { return _value; }
  void SetValue(float value);
  float GetNormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }
  void SetNormalizedValue(float share) { SetValue(Lerp(_minValue, _maxValue, share)); }

  float GetMinValue() const { return _minValue; }
  void SetMinValue(float minimum);
  float GetMaxValue() const { return _maxValue; }
  void SetMaxValue(float maximum);
  bool GetWholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);

  // It stretches within its parent; a filled image shows the value by its fill amount instead.
  RectTransform* GetFillRect() const { return _fill.Get(); }
  void SetFillRect(RectTransform* fill);

  void OnPointerDown(PointerEventData* event) override;
  void OnDrag(PointerEventData* event) override;

 private:
  void PlaceParts() override;
  void Step(int sign) override;
  std::optional<float> FindShare(Vector2 screenPoint) const;

  Handle<RectTransform> _fill;
  float _value = 0;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  float _grip = 0;  // from the value's place to where the handle was taken hold of
};

}  // namespace lantern
