#include "widgets/behaviours/image_floating.h"

#include "engine/reflect/describe.h"
#include "engine/tween/tweens.h"

namespace lantern {

void ImageFloating::Show() const { GetHolon()->SetActive(true); }

void ImageFloating::Finish(const TweenPtr& tween, bool completeActive, const LuaFunction& endLua,
                           const Value& param) {
  tween->OnComplete([handle = Handle(this), completeActive, endLua, param] {
    if (!handle) return;
    if (endLua && !endLua.IsExpired())
      endLua.Call(handle->_viewScript.lock(), handle->_path, handle.Get(), param);
    if (handle) handle->GetHolon()->SetActive(completeActive);
  });
}

void ImageFloating::PlayAnimFloating(std::string_view, const std::vector<Vector3>& movePath, float duration,
                                     int type, int ease, bool completeActive, const LuaFunction& endLua,
                                     const Value& param) {
  // Without a picture a single point is still gone to; no point at all gives nothing to go to.
  if (movePath.empty() || (floatingtext && movePath.size() <= 1)) return;
  Transform& self = *GetTransform();
  self.SetLocalPosition(movePath.front());
  Show();
  const auto kind = type == 1 ? PathKind::CatmullRom : PathKind::Straight;
  const TweenPtr tween = Tweens::FollowPath(self, movePath, duration, kind)->SetEase(static_cast<Ease>(ease));
  Finish(tween, completeActive, endLua, param);
}

void ImageFloating::PlayAnimScale(std::string_view, float duration, Vector3 endScale, int ease,
                                  bool completeActive, const LuaFunction& endLua, const Value& param) {
  if (floatingtext) Show();
  const TweenPtr tween = Tweens::Scale(*GetTransform(), endScale, duration)->SetEase(static_cast<Ease>(ease));
  Finish(tween, completeActive, endLua, param);
}

void ImageFloating::PlayAnimMove(std::string_view, float duration, Vector3 endPos, int ease,
                                 bool completeActive, const LuaFunction& endLua, const Value& param) {
  if (floatingtext) Show();
  const TweenPtr tween = Tweens::Move(*GetTransform(), endPos, duration)->SetEase(static_cast<Ease>(ease));
  Finish(tween, completeActive, endLua, param);
}

void ImageFloating::PlayAnimFadeOut(std::string_view, float duration, float endAlpha, int ease,
                                    bool completeActive, const LuaFunction& endLua, const Value& param) {
  if (!floatingtext || !tsfCanvasGroup) return;
  const TweenPtr tween =
      Tweens::OfProperty(*tsfCanvasGroup, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, endAlpha, duration)
          ->SetEase(static_cast<Ease>(ease))
          ->SetClock(TweenClock::Real);
  Finish(tween, completeActive, endLua, param);
}

void ImageFloating::Release() {
  Tweens::Kill(Value::Of(GetTransform()));
  if (tsfCanvasGroup) tsfCanvasGroup->SetAlpha(1);
  GetTransform()->SetLocalScale({1, 1, 1});
  _completeLua = nullptr;
  GetHolon()->SetActive(false);
}

void ImageFloating::Dispose() {
  GetHolon()->SetActive(false);
  Destroy(GetHolon());
}

void ImageFloating::OnComplete() {
  if (_completeLua && !_completeLua.IsExpired()) _completeLua.Call(_viewScript.lock(), _path, this);
}

namespace {

using Floating = ImageFloating;

void Unreadable(Floating&) {}

const Kind& kFloatingKind = Describe<Floating, Component>("ImageFloating")
                                .Exported()
                                .Field("floatingtext", &Floating::floatingtext)
                                .Field("tsfCanvasGroup", &Floating::tsfCanvasGroup)
                                .Derived("CompleteActive", &Unreadable, &Floating::SetCompleteActive)
                                .Derived("CompleteLua", &Unreadable, &Floating::SetCompleteLua)
                                .Derived("ClonePath", &Unreadable, &Floating::SetClonePath)
                                .Derived("ViewScript", &Unreadable, &Floating::SetViewScript)
                                .Method("PlayAnimFloating", &Floating::PlayAnimFloating)
                                .Method("PlayAnimScale", &Floating::PlayAnimScale)
                                .Method("PlayAnimMove", &Floating::PlayAnimMove)
                                .Method("PlayAnimFadeOut", &Floating::PlayAnimFadeOut)
                                .Method("SetterPostion", &Floating::SetterPostion)
                                .Method("Release", &Floating::Release)
                                .Method("Dispose", &Floating::Dispose)
                                .Method("OnComplete", &Floating::OnComplete);

}  // namespace
}  // namespace lantern
