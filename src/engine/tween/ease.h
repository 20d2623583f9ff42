// The curves that shape a tween's progress.
#pragma once

namespace lantern {

// Scripts pass these as numbers. Unset and unknown codes stand for the default, OutQuad.
// clang-format off
enum class Ease {
  Unset, Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

// Maps time from 0 to 1 to progress, which is exactly 0 and 1 at the ends and may overshoot between them.
float ApplyEase(Ease ease, float time);

}  // namespace lantern
