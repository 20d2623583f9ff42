// What a slider and a scroll bar share: a handle that pointer and keys move along one axis.
#pragma once

#include <optional>

#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/controls/selectable.h"

namespace lantern {

class TrackControl : public Selectable,
                     public PotentialDragHandler,
                     public DragHandler,
                     public CanvasElement {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction GetDirection() const { return _direction; }
  // With `includeRectLayouts`, the element and its descendants are turned and mirrored to match.
  void SetDirection(Direction direction, bool includeRectLayouts = false);
  // It moves within its parent.
  RectTransform* GetHandleRect() const { return _handle.Get(); }
  void SetHandleRect(RectTransform* handle);

  // With automatic navigation, the keys of the control's own axis step its value and lead nowhere.
  Selectable* FindNeighbour(MoveDirection side) const override;
  void OnMove(AxisEventData* event) override;
  void OnInitializePotentialDrag(PointerEventData* event) override;
  void Rebuild(RebuildStage stage) override;

  void OnEnable() override;

  SharedEvent<float> onValueChanged = std::make_shared<Event<float>>();

 protected:
  int GetAxis() const { return _direction == Direction::BottomToTop || _direction == Direction::TopToBottom; }
  bool IsReversed() const {
    return _direction == Direction::RightToLeft || _direction == Direction::TopToBottom;
  }

  // Anchors `part`, if there is one, to a stretch of its parent; 0 is the end where the value is lowest.
  void PlaceOnTrack(RectTransform* part, float from, float to) const;
  // Where a screen point lies along the parent of `part`, or without one along the control itself, in the
  // same measure.
  std::optional<float> FindOnTrack(const RectTransform* part, Vector2 screenPoint) const;
  bool IsOverHandle(Vector2 screenPoint) const;

  virtual void PlaceParts() = 0;
  // `sign` is 1 towards the higher values, or -1.
  virtual void Step(int sign) = 0;

 private:
  bool IsAlongAxis(MoveDirection side) const;

  Handle<RectTransform> _handle;
  Direction _direction = Direction::LeftToRight;
};

}  // namespace lantern
