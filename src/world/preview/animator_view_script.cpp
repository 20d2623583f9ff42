/*
 * Drives one KAnimator and its sprite renderer on behalf of scripts. Every exported operation
 * calls Init first, so the pair is built under this object's transform the first time it is needed
 * and reused afterwards. SetAnimation resolves a role, an action and a direction to a url and a
 * frame list through the tables before it touches the animator. A completion comes back through a
 * lambda that hands the stored script function over.
 */
#include "world/preview/animator_view_script.h"

#include "core/logger.h"
#include "core/services.h"
#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "world/animation/animator.h"
#include "world/animation/k_ui_sprite_renderer.h"
#include "world/animation/shared_material.h"
#include "world/motion/action_direction.h"
#include "world/tables/resource_rows.h"
#include "world/tables/table_manager.h"

namespace lantern {
namespace {

const Kind& kAnimatorViewScriptKind =
    Describe<AnimatorViewScript, Component>("AnimatorViewScript")
        .Exported()
        .Method("SetAnimation", &AnimatorViewScript::SetAnimation)
        .Method("SetPlayCompleteCallback", &AnimatorViewScript::SetPlayCompleteCallback)
        .Method("SetRendererRaycastTarget", &AnimatorViewScript::SetRendererRaycastTarget)
        .Method("SetOffset", &AnimatorViewScript::SetOffset);

// A range test, so it relies on the three left-hand directions being numbered without a gap.
bool IsMirrored(int dir) { return dir >= ActionDirection::LEFT_DOWN && dir <= ActionDirection::LEFT_UP; }

}  // namespace

void AnimatorViewScript::Init() {
  if (std::exchange(_inited, true)) return;
  _renderer = std::make_shared<KUISpriteRenderer>("ui_animator_renderer");
  _animator = KAnimator::Create("ui_animator", _renderer);
  _animator->SetParent(GetTransform());
  _animator->SetMaterial(KSharedMaterial::textureSpriteMaterial());
}

void AnimatorViewScript::SetAnimation(int resId, int actionId, int dir, bool loop) {
  Init();
  const auto role = Require(Services::tableManager).GetTxtDataTable<RoleResCFG>(resId);
  if (!role) return Logger::Error("Animator viewscript set animation failed, res ", resId, " not exist");
  const auto action = role->GetAction(actionId);
  // The action is tested first, so one check below covers both a missing action and a missing url.
  // Direction 7, for example, takes the url of direction 3, and IsMirrored(7) then turns the
  // reversal on.
  const std::optional<std::string> url =
      action ? role->GetActionUrl(actionId, ActionDirectionUtil::GetCopyDirection(dir)) : std::nullopt;
  if (!url) return Logger::Error("set animation error at res ", resId, " action ", actionId);
  // The animator gets a frame list of its own, apart from the table row.
  _animator->Load(*url, std::make_shared<std::vector<int>>(action->Frames), nullptr, nullptr);
  _animator->SetReverse(IsMirrored(dir));
  _animator->Play(loop, true);
}

void AnimatorViewScript::SetPlayCompleteCallback(LuaFunction func) {
  Init();
  _playComplete = std::move(func);
  // The lambda holds a handle instead of a bare this, because the animator may report a completion
  // after the component is gone; the handle then tests false.
  const Handle<AnimatorViewScript> self = this;
  _animator->SetCallback([self](KAnimator* ani) {
    if (!self) return;
    // One installation serves one completion.
    const LuaFunction complete = std::exchange(self->_playComplete, {});
    if (!complete) return;
    try {
      // The slot was emptied before this call, so a function that the script installs from inside
      // it is not wiped afterwards.
      complete.Call(ani->shared_from_this());
    } catch (const std::exception& error) {
      EngineLog::Error(error.what());
    }
  });
}

void AnimatorViewScript::SetRendererRaycastTarget(bool target) {
  Init();
  _renderer->SetRaycastTarget(target);
}

void AnimatorViewScript::SetOffset(float x, float y, float scale) {
  Init();
  Transform& transform = Require(_renderer->GetTransform());
  transform.SetLocalPosition({x, y, 0});
  transform.SetLocalScale({scale, scale, 0});
}

void AnimatorViewScript::OnDestroy() {
  // Dropped before the disposal, so a completion reported while the animator is being disposed
  // would find nothing to call.
  _playComplete = {};
  // Null when no operation ever ran Init.
  if (_animator) _animator->Dispose();
}

}  // namespace lantern
