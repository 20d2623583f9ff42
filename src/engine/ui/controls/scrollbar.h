// A control whose handle stands for a position from 0 to 1, and its length for the part that is in view.
#pragma once

#include "engine/tasklet/tasklet.h"
#include "engine/ui/controls/track_control.h"

namespace lantern {

// Every setter that changes the value notifies.
class Scrollbar : public TrackControl, public BeginDragHandler {
 public:
  float GetValue() const { return _value; }
  void SetValue(float value);
  float GetSize() const { return _size; }
  void SetSize(float size);
  // Fewer than two means a continuous value.
  int GetNumberOfSteps() const { return _numberOfSteps; }
  void SetNumberOfSteps(int count);

  void OnPointerDown(PointerEventData* event) override;
  void OnPointerUp(PointerEventData* event) override;
  void OnBeginDrag(PointerEventData* event) override;
  void OnDrag(PointerEventData* event) override;

  // Raised before the value-changed event. Scroll views listen here, where no script can unhook them.
  Event<float> onMoved;

 private:
  void PlaceParts() override;
  void Step(int sign) override;
  float GetHandleStart() const { return _value * (1 - _size); }
  float GetHandleCentre() const { return GetHandleStart() + _size / 2; }
  float AtLeastOneStep(float distance) const;
  // Moves a handle's length at a time until the handle covers that place of the track.
  Tasklet PageTowards(float share);

  float _value = 0;
  float _size = 0.2f;
  int _numberOfSteps = 0;
  float _grip = 0;  // from the handle's centre to where it was taken hold of
  TaskletHandle _paging;
};

}  // namespace lantern
