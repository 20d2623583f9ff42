// A control that raises an event when it is clicked or submitted.
#pragma once

#include "engine/tasklet/tasklet.h"
#include "engine/ui/controls/selectable.h"

namespace lantern {

class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
 public:
  void OnPointerClick(PointerEventData* event) override;
  void OnSubmit(BaseEventData* event) override;
  void OnDisable() override;

  SharedEvent<> onClick = std::make_shared<Event<>>();

 private:
  State GetState() const override;
  Tasklet ShowPress();

  TaskletHandle _pressShow;
  bool _showsPress = false;
};

}  // namespace lantern
