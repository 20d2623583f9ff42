// Combat text whose path, scale, move and fade the script chooses, reporting each end back to the script.
#pragma once

#include <memory>
#include <vector>

#include "engine/base/handle.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "script/lua_function.h"

namespace lantern {

class CanvasGroup;
class Text;
class Tween;
class ViewScript;

// Several plays may run at once. At the end of each, `endLua(view, path, this, param)` runs and the object is
// shown or hidden as the play's flag says. Hiding the object in any way tells `completeLua(view, path,
// this)`.
class FightFloating final : public Component {
 public:
  // Fewer than two points only sets the text.
  void PlayAnimFloating(std::string_view content, const std::vector<Vector3>& movePath, float duration,
                        int pathType, Ease ease, bool completeActive, LuaFunction endLua, Value param);
  void PlayAnimScale(std::string_view content, float duration, Vector3 endScale, Ease ease,
                     bool completeActive, LuaFunction endLua, Value param);
  void PlayAnimMove(std::string_view content, float duration, Vector3 endPos, Ease ease, bool completeActive,
                    LuaFunction endLua, Value param);
  // On real time, and without showing the object.
  void PlayAnimFadeOut(std::string_view content, float duration, float endAlpha, Ease ease,
                       bool completeActive, LuaFunction endLua, Value param);
  void SetterPostion(Vector3 position);
  void OnComplete();
  // Readies the object for reuse: stops the transform's tweens, restores alpha and scale, drops
  // `completeLua` and hides the object.
  void Release();
  // Hides the object, which tells `completeLua`, then destroys it.
  void Dispose();

  void OnDisable() override { OnComplete(); }

  Handle<Text> floatingtext;
  Handle<CanvasGroup> tsfCanvasGroup;
  LuaFunction completeLua;
  std::string path;
  std::weak_ptr<ViewScript> viewScript;
  bool completeActive = false;  // kept for the template; each play takes its own flag

 private:
  void ShowContent(std::string_view content);
  void FinishWith(const std::shared_ptr<Tween>& tween, bool active, LuaFunction endLua, Value param);
};

}  // namespace lantern
