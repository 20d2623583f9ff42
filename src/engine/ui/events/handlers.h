// The interfaces that a component derives from to receive UI events, one for each kind of event.
//
// Scripts may call a handler with nil, so read the event through Require.
#pragma once

#include "engine/ui/events/event_data.h"

namespace lantern {

// Enter and exit reach every object from the hit up to the root, not only the nearest handler.
struct PointerEnterHandler {
  virtual void OnPointerEnter(PointerEventData* event) = 0;
};

struct PointerExitHandler {
  virtual void OnPointerExit(PointerEventData* event) = 0;
};

struct PointerDownHandler {
  virtual void OnPointerDown(PointerEventData* event) = 0;
};

// Goes to the object that took the press, wherever the pointer is by then.
struct PointerUpHandler {
  virtual void OnPointerUp(PointerEventData* event) = 0;
};

struct PointerClickHandler {
  virtual void OnPointerClick(PointerEventData* event) = 0;
};

// A press that may become a drag. This and the begin and end of a drag need a DragHandler on the same object.
struct PotentialDragHandler {
  virtual void OnInitializePotentialDrag(PointerEventData* event) = 0;
};

struct BeginDragHandler {
  virtual void OnBeginDrag(PointerEventData* event) = 0;
};

struct DragHandler {
  virtual void OnDrag(PointerEventData* event) = 0;
};

struct EndDragHandler {
  virtual void OnEndDrag(PointerEventData* event) = 0;
};

// Goes to the object under the pointer when a drag ends.
struct DropHandler {
  virtual void OnDrop(PointerEventData* event) = 0;
};

struct ScrollHandler {
  virtual void OnScroll(PointerEventData* event) = 0;
};

// Each frame, for the selected object. This and all below go to that object only.
struct UpdateSelectedHandler {
  virtual void OnUpdateSelected(BaseEventData* event) = 0;
};

struct SelectHandler {
  virtual void OnSelect(BaseEventData* event) = 0;
};

struct DeselectHandler {
  virtual void OnDeselect(BaseEventData* event) = 0;
};

struct MoveHandler {
  virtual void OnMove(AxisEventData* event) = 0;
};

struct SubmitHandler {
  virtual void OnSubmit(BaseEventData* event) = 0;
};

struct CancelHandler {
  virtual void OnCancel(BaseEventData* event) = 0;
};

}  // namespace lantern
