// The records that say how a control looks in each state and where the selection goes from it.
#pragma once

#include <string>

#include "engine/base/handle.h"
#include "engine/math/types.h"

namespace lantern {

class Selectable;
class Sprite;

struct Navigation {
  enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };

  Mode mode = Mode::Automatic;
  Handle<Selectable> upTarget;  // the four targets serve the explicit mode
  Handle<Selectable> downTarget;
  Handle<Selectable> leftTarget;
  Handle<Selectable> rightTarget;
};

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds of real time
};

// The normal state shows the image's own sprite.
struct SpriteState {
  Ref<Sprite> highlightedSprite;
  Ref<Sprite> pressedSprite;
  Ref<Sprite> disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal";
  std::string highlightedTrigger = "Highlighted";
  std::string pressedTrigger = "Pressed";
  std::string disabledTrigger = "Disabled";
};

}  // namespace lantern
