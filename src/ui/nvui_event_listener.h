// Relays the pointer, selection and drag events of one object to script functions and to host code.
#pragma once

#include <array>

#include "engine/ui/events/handlers.h"
#include "script/lua_function.h"

namespace lantern {

class ViewScript;

enum class RelayEvent {
  Click,
  Down,
  Enter,
  Exit,
  Up,
  Select,
  UpdateSelected,
  Deselect,
  BeginDrag,
  Drag,
  EndDrag,
  Drop,
  Scroll,
  Move,
  Count
};

// It takes all fourteen kinds of event, bound or not, so none of them reaches an object above it.
// A clone copies no binding.
class NVUIEventListener final : public Component,
                                public PointerClickHandler,
                                public PointerDownHandler,
                                public PointerEnterHandler,
                                public PointerExitHandler,
                                public PointerUpHandler,
                                public SelectHandler,
                                public UpdateSelectedHandler,
                                public DeselectHandler,
                                public BeginDragHandler,
                                public DragHandler,
                                public EndDragHandler,
                                public DropHandler,
                                public ScrollHandler,
                                public MoveHandler {
 public:
  using Functions = std::vector<LuaFunction>;
  using Action = Callback<void(BaseEventData*)>;

  // The relay on the object, which keeps the view it has; or else a new one for `view`, which may be null.
  static NVUIEventListener* Get(ViewScript* view, Holon& holon);

  std::shared_ptr<ViewScript> GetViewScript() const { return _view.lock(); }
  void SetViewScript(std::shared_ptr<ViewScript> view) { _view = view; }

  // Script functions are called in order, with the view, the object and the event's data. One that is added
  // twice runs twice, and each removal takes out the first entry only.
  void Add(RelayEvent event, LuaFunction function) { GetFunctions(event)->push_back(std::move(function)); }
  void Remove(RelayEvent event, const LuaFunction& function);
  void RemoveInAllFunctions(const LuaFunction& function);
  // The live list.
  const std::shared_ptr<Functions>& GetFunctions(RelayEvent event);
  void SetFunctions(RelayEvent event, std::shared_ptr<Functions> functions) {
    At(event).functions = std::move(functions);
  }

  // The action runs after the script functions.
  const Action& GetAction(RelayEvent event) { return At(event).action; }
  void SetAction(RelayEvent event, Action action) { At(event).action = std::move(action); }

  void OnPointerClick(PointerEventData* data) override { Relay(RelayEvent::Click, data); }
  void OnPointerDown(PointerEventData* data) override { Relay(RelayEvent::Down, data); }
  void OnPointerEnter(PointerEventData* data) override { Relay(RelayEvent::Enter, data); }
  void OnPointerExit(PointerEventData* data) override { Relay(RelayEvent::Exit, data); }
  void OnPointerUp(PointerEventData* data) override { Relay(RelayEvent::Up, data); }
  void OnSelect(BaseEventData* data) override { Relay(RelayEvent::Select, data); }
  void OnUpdateSelected(BaseEventData* data) override { Relay(RelayEvent::UpdateSelected, data); }
  void OnDeselect(BaseEventData* data) override { Relay(RelayEvent::Deselect, data); }
  void OnBeginDrag(PointerEventData* data) override { Relay(RelayEvent::BeginDrag, data); }
  void OnDrag(PointerEventData* data) override { Relay(RelayEvent::Drag, data); }
  void OnEndDrag(PointerEventData* data) override { Relay(RelayEvent::EndDrag, data); }
  void OnDrop(PointerEventData* data) override { Relay(RelayEvent::Drop, data); }
  void OnScroll(PointerEventData* data) override { Relay(RelayEvent::Scroll, data); }
  void OnMove(AxisEventData* data) override { Relay(RelayEvent::Move, data); }

  void OnDestroy() override;

 private:
  struct Channel {
    std::shared_ptr<Functions> functions;  // made on first use
    Action action;

    void Remove(const LuaFunction& function);
  };

  Channel& At(RelayEvent event) { return _channels[static_cast<size_t>(event)]; }
  void Relay(RelayEvent event, BaseEventData* data);

  std::weak_ptr<ViewScript> _view;
  std::array<Channel, static_cast<size_t>(RelayEvent::Count)> _channels;
};

}  // namespace lantern
