#include "widgets/behaviours/fade_opent_to_fade_out.h"

#include "engine/reflect/describe.h"
#include "engine/tween/tweens.h"
#include "ui/addressed_member.h"

namespace lantern {
namespace {

TweenPtr FadeTo(CanvasGroup& group, float alpha, float duration, int ease) {
  return Tweens::OfProperty(group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, alpha, duration)
      ->SetEase(static_cast<Ease>(ease))
      ->SetClock(TweenClock::Real);
}

}  // namespace

void FadeOpentToFadeOut::Begin() {
  if (!_isPlaying) FadeOpent();
}

void FadeOpentToFadeOut::FadeOpent() {
  if (!tsfCanvasGroup) tsfCanvasGroup = GetHolon()->GetOrAddComponent<CanvasGroup>();
  _isPlaying = true;
  _fadeOpentTweener = FadeTo(*tsfCanvasGroup, 1, FadeOpentDuration, FadeOpentEaseType)
                          ->OnComplete(Callback<void()>(this, &FadeOpentToFadeOut::FadeOut));
}

void FadeOpentToFadeOut::FadeOut() {
  if (!tsfCanvasGroup) return;
  // Both fades are over by then, so letting go of them ends them.
  _fadeOutTweener =
      FadeTo(*tsfCanvasGroup, 0, FadeOutDuration, FadeOutEaseType)->OnComplete([handle = Handle(this)] {
        if (!handle) return;
        handle->_isPlaying = false;
        handle->_fadeOpentTweener = nullptr;
        handle->_fadeOutTweener = nullptr;
      });
}

namespace {

using Fade = FadeOpentToFadeOut;

const Kind& kFadeKind = Describe<Fade, Component>("FadeOpentToFadeOut")
                            .Opaque()
                            .Field("tsfCanvasGroup", &Fade::tsfCanvasGroup)
                            .Field("FadeOpentEaseType", &Fade::FadeOpentEaseType)
                            .Field("FadeOutEaseType", &Fade::FadeOutEaseType)
                            .Field("FadeOpentDuration", &Fade::FadeOpentDuration)
                            .Field("FadeOutDuration", &Fade::FadeOutDuration);

const Kind& kFadeMembers = Extend<ViewScript>()
                               .Method("GetTool_FadeOpentToFadeOut", ByName<Itself<Fade>>)
                               .Method("tool_FadeOpentToFadeOutBegin", ByName<&Fade::Begin>);

}  // namespace
}  // namespace lantern
