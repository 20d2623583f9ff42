// Plays one role action's frames as a UI image, for portraits and icons in views.
#pragma once

#include <memory>

#include "engine/scene/component.h"
#include "script/lua_function.h"

namespace lantern {

class KAnimator;
class KUISpriteRenderer;

// Sets itself up at its first operation.
class AnimatorViewScript final : public Component {
 public:
  // Directions 6 to 8 show the art of 4 to 2 mirrored. A role or action that the tables lack is logged and
  // leaves the animation as it was.
  void SetAnimation(int resId, int actionId, int dir, bool loop);
  // Told once, with the animator, when the next non-looping play ends; an error it raises is logged.
  void SetPlayCompleteCallback(LuaFunction func);
  void SetRendererRaycastTarget(bool target);
  // The scale leaves z at 0, and a mirrored animation loses its mirroring until it is set again.
  void SetOffset(float x, float y, float scale);

  void OnDestroy() override;

 private:
  void Init();

  std::shared_ptr<KAnimator> _animator;
  std::shared_ptr<KUISpriteRenderer> _renderer;
  LuaFunction _playComplete;
  bool _inited = false;
};

}  // namespace lantern
