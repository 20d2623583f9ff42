// A simple relay for scripts: one callback for each kind of event on its object.
#pragma once

#include "engine/base/callback.h"
#include "engine/ui/events/handlers.h"

namespace lantern {

// It also follows presses on the whole screen, and calls `onPress` or `onLoosen` on every frame.
class EventTriggerListener final : public Component,
                                   public PointerEnterHandler,
                                   public PointerExitHandler,
                                   public PointerDownHandler,
                                   public PointerUpHandler,
                                   public PointerClickHandler,
                                   public BeginDragHandler,
                                   public DragHandler,
                                   public EndDragHandler,
                                   public UpdateSelectedHandler,
                                   public SelectHandler,
                                   public DeselectHandler,
                                   public ScrollHandler,
                                   public MoveHandler,
                                   public SubmitHandler,
                                   public CancelHandler {
 public:
  using VoidDelegate = Callback<void(Holon*)>;

  // Reuses the listener that the object already has, so repeated calls share one set of callbacks.
  static EventTriggerListener* Get(Holon& holon) { return holon.GetOrAddComponent<EventTriggerListener>(); }

  // This handler and those like it drop the event's data; the callback gets only the object that
  // holds the listener.
  void OnPointerEnter(PointerEventData*) override { Raise(onEnter); }
  void OnPointerExit(PointerEventData*) override { Raise(onExit); }
  // Leaves isPress alone: OnFrame picks up the press, while OnPointerUp clears the flag itself.
  void OnPointerDown(PointerEventData*) override { Raise(onDown); }
  void OnPointerUp(PointerEventData*) override;
  // Passes the object under the pointer, which may be a child.
  void OnPointerClick(PointerEventData* data) override;
  void OnBeginDrag(PointerEventData*) override { Raise(onBeginDrag); }
  void OnDrag(PointerEventData*) override { Raise(onDrag); }
  void OnEndDrag(PointerEventData*) override { Raise(onEndDrag); }
  void OnUpdateSelected(BaseEventData*) override { Raise(onUpdateSelect); }
  void OnSelect(BaseEventData*) override { Raise(onSelect); }
  void OnDeselect(BaseEventData*) override { Raise(onDeselect); }
  void OnScroll(PointerEventData*) override { Raise(onScroll); }
  void OnMove(AxisEventData*) override { Raise(onMove); }
  void OnSubmit(BaseEventData*) override { Raise(onSubmit); }
  void OnCancel(BaseEventData*) override { Raise(onCancel); }
  // OnFrame calls this on each frame while isPress is true, not once per press, so onPress has to
  // bear being repeated.
  void OnPress() { Raise(onPress); }
  // The idle counterpart, which runs on frames without a press, even before the first one.
  void OnLoosen() { Raise(onLoosen); }

  void OnFrame() override;

  // One slot for each event: an assignment replaces the earlier callback, and an empty slot
  // ignores its event.
  VoidDelegate onEnter, onExit, onDown, onUp, onClick;
  VoidDelegate onBeginDrag, onDrag, onEndDrag;
  VoidDelegate onUpdateSelect, onSelect, onDeselect;
  VoidDelegate onScroll, onMove, onSubmit, onCancel;
  VoidDelegate onPress, onLoosen;
  // Written by OnFrame and OnPointerUp, and open to scripts, so a value set from outside lasts
  // until the next press or release.
  bool isPress = false;

 private:
  // Supplies the holding object. OnPointerClick uses the static overload directly, because it
  // passes another object.
  void Raise(const VoidDelegate& callback) { Raise(callback, GetHolon()); }
  // Takes a copy, because the callback may replace itself.
  static void Raise(VoidDelegate callback, Holon* holon);
};

}  // namespace lantern
