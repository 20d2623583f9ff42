// Plays path, scale, move and fade tweens on an element, such as a floating picture, and reports their ends
// to scripts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/tween.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "script/lua_function.h"
#include "ui/view_script.h"

namespace lantern {

// When a tween ends, `endLua` gets (view, path, this component, param), and the element is shown or hidden as
// `completeActive` says. The first argument of each tween, a text, is not read. Disabling the element calls
// `completeLua` instead.
class ImageFloating final : public Component {
 public:
  void PlayAnimFloating(std::string_view content, const std::vector<Vector3>& movePath, float duration,
                        int type, int ease, bool completeActive, const LuaFunction& endLua,
                        const Value& param);
  void PlayAnimScale(std::string_view content, float duration, Vector3 endScale, int ease,
                     bool completeActive, const LuaFunction& endLua, const Value& param);
  void PlayAnimMove(std::string_view content, float duration, Vector3 endPos, int ease, bool completeActive,
                    const LuaFunction& endLua, const Value& param);
  // Independent of the time scale. Nothing happens without `floatingtext`.
  void PlayAnimFadeOut(std::string_view content, float duration, float endAlpha, int ease,
                       bool completeActive, const LuaFunction& endLua, const Value& param);
  void SetterPostion(Vector3 setterVec) { GetTransform()->SetLocalPosition(setterVec); }
  // Readies the element for reuse. A running fade goes on, and its end still calls back.
  void Release();
  void Dispose();
  void OnComplete();

  void SetCompleteActive(bool active) { _completeActive = active; }
  void SetCompleteLua(LuaFunction function) { _completeLua = std::move(function); }
  void SetClonePath(std::string path) { _path = std::move(path); }
  void SetViewScript(const std::shared_ptr<ViewScript>& view) { _viewScript = view; }

  void OnDisable() override { OnComplete(); }

  Handle<Image> floatingtext;
  Handle<CanvasGroup> tsfCanvasGroup;

 private:
  void Show() const;
  void Finish(const TweenPtr& tween, bool completeActive, const LuaFunction& endLua, const Value& param);

  bool _completeActive = false;
  LuaFunction _completeLua;
  std::string _path;
  std::weak_ptr<ViewScript> _viewScript;
};

}  // namespace lantern
