/*
 * Shows a floating text and runs one tween on it: along a path, by scale, by position or by alpha.
 * The four play methods set the text, build their tween and hand it to FinishWith, which calls the
 * script's end function and then sets the object's active state. Release stops the tweens and
 * restores alpha and scale so the object can be played again, while Dispose destroys it.
 */
#include "world/floating/fight_floating.h"

#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/text.h"
#include "ui/view_script.h"

namespace lantern {
namespace {

// The view is held weakly, so a floating text does not keep it alive; scripts get null once it is
// gone.
std::shared_ptr<ViewScript> GetViewScript(FightFloating& floating) { return floating.viewScript.lock(); }
void SetViewScript(FightFloating& floating, std::shared_ptr<ViewScript> view) { floating.viewScript = view; }

const Kind& kFightFloatingKind = Describe<FightFloating, Component>("FightFloating")
                                     .Exported()
                                     .Field("floatingtext", &FightFloating::floatingtext)
                                     .Field("tsfCanvasGroup", &FightFloating::tsfCanvasGroup)
                                     .Field("path", &FightFloating::path)
                                     .Field("completeActive", &FightFloating::completeActive)
                                     .Variable("CompleteLua", &FightFloating::completeLua)
                                     .Variable("ClonePath", &FightFloating::path)
                                     .Variable("CompleteActive", &FightFloating::completeActive)
                                     .Derived("ViewScript", &GetViewScript, &SetViewScript)
                                     .Method("PlayAnimFloating", &FightFloating::PlayAnimFloating)
                                     .Method("PlayAnimScale", &FightFloating::PlayAnimScale)
                                     .Method("PlayAnimMove", &FightFloating::PlayAnimMove)
                                     .Method("PlayAnimFadeOut", &FightFloating::PlayAnimFadeOut)
                                     .Method("SetterPostion", &FightFloating::SetterPostion)
                                     .Method("OnComplete", &FightFloating::OnComplete)
                                     .Method("Release", &FightFloating::Release)
                                     .Method("Dispose", &FightFloating::Dispose);

}  // namespace

void FightFloating::PlayAnimFloating(std::string_view content, const std::vector<Vector3>& movePath,
                                     float duration, int pathType, Ease ease, bool active, LuaFunction endLua,
                                     Value param) {
  ShowContent(content);
  // A path needs a start and an end. With fewer points the text has changed, but the object is not
  // activated, no tween runs and endLua is not called.
  if (movePath.size() < 2) return;
  // Placed at the start before activation, so the text does not appear at its previous position.
  SetterPostion(movePath.front());
  GetHolon()->SetActive(true);
  // Only 1 selects the curve through the points; other values give straight segments.
  const auto kind = pathType == 1 ? PathKind::CatmullRom : PathKind::Straight;
  TweenPtr tween = Tweens::FollowPath(*GetTransform(), movePath, duration, kind)->SetEase(ease);
  FinishWith(tween, active, std::move(endLua), std::move(param));
}

void FightFloating::PlayAnimScale(std::string_view content, float duration, Vector3 endScale, Ease ease,
                                  bool active, LuaFunction endLua, Value param) {
  ShowContent(content);
  GetHolon()->SetActive(true);
  // Only the end scale is passed in. Release sets the scale back to 1, so a reused object does not
  // begin at the size the last run left.
  TweenPtr tween = Tweens::Scale(*GetTransform(), endScale, duration)->SetEase(ease);
  FinishWith(tween, active, std::move(endLua), std::move(param));
}

void FightFloating::PlayAnimMove(std::string_view content, float duration, Vector3 endPos, Ease ease,
                                 bool active, LuaFunction endLua, Value param) {
  ShowContent(content);
  GetHolon()->SetActive(true);
  TweenPtr tween = Tweens::Move(*GetTransform(), endPos, duration)->SetEase(ease);
  FinishWith(tween, active, std::move(endLua), std::move(param));
}

void FightFloating::PlayAnimFadeOut(std::string_view content, float duration, float endAlpha, Ease ease,
                                    bool active, LuaFunction endLua, Value param) {
  // Unlike the other three, the fade does not activate the object, so the caller must have it
  // active for the fade to be seen.
  ShowContent(content);
  // Without a group the fade still takes its time and reports its end.
  const Handle<CanvasGroup> group = tsfCanvasGroup;
  // This tween is built from plain accessors, so its target is set by hand to the transform, the
  // key by which Release kills tweens. The group is captured as a handle and tested on each
  // access, as it may be destroyed during the fade.
  TweenPtr tween = Tweens::Toward<float>([group] { return group ? group->GetAlpha() : 1.0f; },
                                         [group](float alpha) {
                                           if (group) group->SetAlpha(alpha);
                                         },
                                         endAlpha, duration)
                       ->SetOwner(this)
                       ->SetTarget(GetTransform())
                       ->SetEase(ease)
                       ->SetClock(TweenClock::Real);
  FinishWith(tween, active, std::move(endLua), std::move(param));
}

void FightFloating::SetterPostion(Vector3 position) { GetTransform()->SetLocalPosition(position); }

// Calls the function stored in completeLua with the view, the path and this object. The end of a
// tween does not come through here: FinishWith calls the endLua given to that play.
void FightFloating::OnComplete() {
  if (completeLua && !completeLua.IsExpired()) completeLua.Call(viewScript.lock(), path, this);
}

void FightFloating::Release() {
  // Comes first, so that no running tween overwrites the alpha and scale restored below.
  Tweens::Kill(Value::Of(GetTransform()));
  if (tsfCanvasGroup) tsfCanvasGroup->SetAlpha(1);
  GetTransform()->SetLocalScale(Vector3(1));
  // Drops the script function, so the next user of the object does not trigger the previous one's.
  completeLua = {};
  GetHolon()->SetActive(false);
}

// Ends the object for good, where Release only puts it aside.
void FightFloating::Dispose() {
  GetHolon()->SetActive(false);
  Destroy(GetHolon());
}

void FightFloating::ShowContent(std::string_view content) {
  if (floatingtext) floatingtext->SetText(content);
}

void FightFloating::FinishWith(const TweenPtr& tween, bool active, LuaFunction endLua, Value param) {
  const Handle<FightFloating> self = this;
  // The lambda owns the function and its parameter until the tween ends, and holds this object
  // through a handle because it may be destroyed earlier.
  tween->OnComplete([self, active, endLua = std::move(endLua), param = std::move(param)] {
    if (self && endLua && !endLua.IsExpired())
      endLua.Call(self->viewScript.lock(), self->path, self.Get(), param);
    // Tested again because the script function may have destroyed the object. Coming after the
    // call, this also overrides any active state the script set there.
    if (self) self->GetHolon()->SetActive(active);
  });
}

}  // namespace lantern
