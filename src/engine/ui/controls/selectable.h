// The base of the controls that can be hovered, pressed and selected, and that show those states.
#pragma once

#include <span>

#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/selectable_settings.h"
#include "engine/ui/controls/shared_event.h"
#include "engine/ui/events/handlers.h"

namespace lantern {

class Animator;
class Graphic;
class Image;

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler,
                   public DeselectHandler,
                   public MoveHandler,
                   public CanvasGroupListener {
 public:
  enum class Transition { None, ColorTint, SpriteSwap, Animation };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  // Every control that is active and enabled, in no particular order.
  static std::span<Selectable* const> All();

  const Navigation& GetNavigation() const { return _navigation; }
  void SetNavigation(const Navigation& navigation) { _navigation = navigation; }
  Transition GetTransition() const { return _transition; }
  void SetTransition(Transition transition);
  const ColorBlock& GetColors() const { return _colors; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& GetSpriteState() const { return _spriteState; }
  void SetSpriteState(const SpriteState& sprites);
  std::shared_ptr<AnimationTriggers> GetAnimationTriggers() const { return _triggers; }
  void SetAnimationTriggers(std::shared_ptr<AnimationTriggers> triggers);

  // A control that is created without one takes the graphic on its own object.
  Graphic* GetTargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  // The target graphic, when that is an image.
  Image* GetImage() const;
  void SetImage(Image* image);
  Animator* GetAnimator() const;

  // The control's own flag.
  bool GetInteractable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // The flag is set, and no canvas group forbids interaction.
  bool IsInteractable() const;

  void Select();
  // The nearest control in that direction of the world, or null.
  Selectable* FindSelectable(Vector3 direction) const;
  // Where the navigation settings lead on that side, or null.
  virtual Selectable* FindNeighbour(MoveDirection side) const;

  void OnPointerDown(PointerEventData* event) override;
  void OnPointerUp(PointerEventData* event) override;
  void OnPointerEnter(PointerEventData* event) override;
  void OnPointerExit(PointerEventData* event) override;
  void OnSelect(BaseEventData* event) override;
  void OnDeselect(BaseEventData* event) override;
  void OnMove(AxisEventData* event) override;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override { ShowState(); }
  void OnCanvasGroupChanged() override { ShowState(); }

 protected:
  bool IsUsable() const { return IsActiveAndEnabled() && IsInteractable(); }
  // Usable, and worked with the primary button. Throws for a nil event.
  bool Accepts(const PointerEventData* event) const { return Require(event).IsPrimary() && IsUsable(); }

  virtual State GetState() const;
  // Shows the present state, if that is not the one shown already.
  void ShowState();
  // Shows a state in the way that the transition names, through one of the three steps below.
  virtual void DoStateTransition(State state, bool instant);
  // Does nothing without a target graphic.
  virtual void StartColorTween(Color tint, bool instant);
  void DoSpriteSwap(Sprite* sprite);
  void TriggerAnimation(const std::string& trigger);

 private:
  // Shows the present state afresh, after a change of how states look.
  void RedrawState(bool instant);
  // Takes back what the present transition has done to the target graphic.
  void ClearTransition();

  Navigation _navigation;
  Transition _transition = Transition::ColorTint;
  ColorBlock _colors;
  SpriteState _spriteState;
  std::shared_ptr<AnimationTriggers> _triggers = std::make_shared<AnimationTriggers>();
  Handle<Graphic> _targetGraphic;
  bool _interactable = true;

  State _shownState = State::Normal;
  bool _hovered = false;
  bool _pressed = false;
  bool _selectedByKeys = false;  // or by code; a selection made with the pointer does not highlight
  int _placeInAll = -1;
};

}  // namespace lantern
