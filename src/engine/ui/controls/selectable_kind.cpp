/*
 * Describes the selectable control and its four settings records to the reflection system, from
 * namespace-scope initializers. These run from top to bottom, so the records come before the
 * control whose properties use them. The names in quotes are separate from the C++ names, and
 * renaming a member does not change them. FindNeighbour takes the side as an argument, so a small
 * template turns it into one method for each of the four sides.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/controls/animator.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/graphics/image.h"

namespace lantern {
namespace {

// FindNeighbour reads the four targets only in Explicit mode. A control takes its navigation as a
// whole through SetNavigation, so changing one side in place means handing back the complete
// record.
const Kind& kNavigationKind = Describe<Navigation>("Navigation")
                                  .Record()
                                  .Exported()
                                  .Constructor<>()
                                  .Field("mode", &Navigation::mode)
                                  .Field("upTarget", &Navigation::upTarget)
                                  .Field("downTarget", &Navigation::downTarget)
                                  .Field("leftTarget", &Navigation::leftTarget)
                                  .Field("rightTarget", &Navigation::rightTarget);

// Used by the ColorTint transition, where the state's colour is multiplied by colorMultiplier: a
// channel of 0.5 with a multiplier of 2 gives 1. Writing a field redraws nothing; SetColors does.
const Kind& kColorBlockKind = Describe<ColorBlock>("ColorBlock")
                                  .Record()
                                  .Exported()
                                  .Constructor<>()
                                  .Field("normalColor", &ColorBlock::normalColor)
                                  .Field("highlightedColor", &ColorBlock::highlightedColor)
                                  .Field("pressedColor", &ColorBlock::pressedColor)
                                  .Field("disabledColor", &ColorBlock::disabledColor)
                                  .Field("colorMultiplier", &ColorBlock::colorMultiplier)
                                  .Field("fadeDuration", &ColorBlock::fadeDuration);

// Normal has no sprite here because that state sets a null override on the image.
const Kind& kSpriteStateKind = Describe<SpriteState>("SpriteState")
                                   .Record()
                                   .Exported()
                                   .Constructor<>()
                                   .Field("highlightedSprite", &SpriteState::highlightedSprite)
                                   .Field("pressedSprite", &SpriteState::pressedSprite)
                                   .Field("disabledSprite", &SpriteState::disabledSprite);

// Controls hold this record through a shared pointer, unlike the other three, so several can use
// the same one and all see a change to it. An empty name sets off no trigger for that state.
const Kind& kAnimationTriggersKind = Describe<AnimationTriggers>("AnimationTriggers")
                                         .Record()
                                         .Exported()
                                         .Constructor<>()
                                         .Field("normalTrigger", &AnimationTriggers::normalTrigger)
                                         .Field("highlightedTrigger", &AnimationTriggers::highlightedTrigger)
                                         .Field("pressedTrigger", &AnimationTriggers::pressedTrigger)
                                         .Field("disabledTrigger", &AnimationTriggers::disabledTrigger);

// With the side fixed at compile time, each instance is a plain function of the control alone,
// whose address can be given to Method. FindNeighbour is virtual, so a derived control's override
// answers here as well.
template <MoveDirection kSide>
Selectable* NeighbourOn(Selectable& control) {
  return control.FindNeighbour(kSide);
}

// Some members look alike but differ. The interactable property is the control's own flag, while
// IsInteractable also asks the canvas groups. Setting image replaces targetGraphic, and reading it
// gives null when that graphic is no image. FindSelectable searches whatever this control's
// navigation mode is, while the four methods for the sides obey it.
const Kind& kSelectableKind =
    Describe<Selectable, Component>("Selectable")
        .Property("navigation", &Selectable::GetNavigation, &Selectable::SetNavigation)
        .Property("transition", &Selectable::GetTransition, &Selectable::SetTransition)
        .Property("colors", &Selectable::GetColors, &Selectable::SetColors)
        .Property("spriteState", &Selectable::GetSpriteState, &Selectable::SetSpriteState)
        .Property("animationTriggers", &Selectable::GetAnimationTriggers, &Selectable::SetAnimationTriggers)
        .Property("targetGraphic", &Selectable::GetTargetGraphic, &Selectable::SetTargetGraphic)
        .Property("interactable", &Selectable::GetInteractable, &Selectable::SetInteractable)
        .Derived("image", &Selectable::GetImage, &Selectable::SetImage)
        .ReadOnly("animator", &Selectable::GetAnimator)
        .Method("IsInteractable", &Selectable::IsInteractable)
        .Method("FindSelectable", &Selectable::FindSelectable)
        .Method("FindSelectableOnLeft", &NeighbourOn<MoveDirection::Left>)
        .Method("FindSelectableOnRight", &NeighbourOn<MoveDirection::Right>)
        .Method("FindSelectableOnUp", &NeighbourOn<MoveDirection::Up>)
        .Method("FindSelectableOnDown", &NeighbourOn<MoveDirection::Down>)
        .Method("OnMove", &Selectable::OnMove)
        .Method("OnPointerDown", &Selectable::OnPointerDown)
        .Method("OnPointerUp", &Selectable::OnPointerUp)
        .Method("OnPointerEnter", &Selectable::OnPointerEnter)
        .Method("OnPointerExit", &Selectable::OnPointerExit)
        .Method("OnSelect", &Selectable::OnSelect)
        .Method("OnDeselect", &Selectable::OnDeselect)
        .Method("Select", &Selectable::Select);

}  // namespace
}  // namespace lantern
