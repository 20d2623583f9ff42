// A control that is on or off.
#pragma once

#include "engine/ui/canvas/canvas_update.h"
#include "engine/ui/controls/selectable.h"

namespace lantern {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler, public SubmitHandler, public CanvasElement {
 public:
  enum class ToggleTransition { None, Fade };

  bool IsOn() const { return _isOn; }
  // Notifies on a change, with the state that the group's rules leave.
  void SetIsOn(bool on);
  ToggleGroup* GetGroup() const;
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData* event) override;
  void OnSubmit(BaseEventData* event) override;
  void Rebuild(RebuildStage stage) override;

  void OnEnable() override;
  void OnDisable() override;

  Handle<Graphic> graphic;  // shown while the toggle is on
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  SharedEvent<bool> onValueChanged = std::make_shared<Event<bool>>();

 private:
  void JoinGroup();
  void ShowMark(bool instant);

  Handle<ToggleGroup> _group;
  bool _isOn = false;
};

}  // namespace lantern
