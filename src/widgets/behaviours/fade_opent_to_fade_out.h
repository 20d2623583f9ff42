// Fades an element in and then out again, through its canvas group, whatever the time scale.
#pragma once

#include "engine/tween/tween.h"
#include "engine/ui/canvas/canvas_group.h"

namespace lantern {

// Idle, fading in, fading out, idle again. Begin while it fades is ignored.
class FadeOpentToFadeOut final : public Component {
 public:
  void Begin();
  // Takes or adds the canvas group, then fades it in to 1 and afterwards out.
  void FadeOpent();
  void FadeOut();

  bool IsPlaying() const { return _isPlaying; }

  Handle<CanvasGroup> tsfCanvasGroup;
  int FadeOpentEaseType = 1;
  int FadeOutEaseType = 1;
  float FadeOpentDuration = 2;
  float FadeOutDuration = 2;

 private:
  bool _isPlaying = false;
  TweenPtr _fadeOpentTweener;
  TweenPtr _fadeOutTweener;
};

}  // namespace lantern
