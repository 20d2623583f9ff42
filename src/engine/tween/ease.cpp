#include "engine/tween/ease.h"

#include <cmath>

#include "engine/math/scalar.h"

namespace lantern {
namespace {

// The "in" form of a family of eases. The other two forms are made from it.
using EaseIn = float (*)(float time);

constexpr float kOvershoot = 1.70158f;

float Quad(float t) { return t * t; }
float Back(float t, float overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
float Elastic(float t, float period) {
  return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kPi / period);
}

float Bounce(float t) {
  const auto arc = [x = (1 - t) * 2.75f](float middle, float height) {
    return height - (x - middle) * (x - middle);
  };
  return std::fmax(std::fmax(arc(0, 1), arc(1.5f, 0.25f)),
                   std::fmax(arc(2.25f, 0.0625f), arc(2.625f, 0.015625f)));
}

// In the order of their codes.
constexpr EaseIn kFamilies[] = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    &Quad,
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * (t - 1)); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return Elastic(t, 0.3f); },
    [](float t) { return Back(t, kOvershoot); },
    &Bounce,
};

float Out(EaseIn in, float t) { return 1 - in(1 - t); }
float InOut(EaseIn in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// There, back, and there again.
float Flash(float t) { return std::abs(std::remainder(3 * t, 2.0f)); }

float ApplyFamily(Ease ease, float t) {
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
  const EaseIn in = kFamilies[index / 3];
  return index % 3 == 0 ? in(t) : index % 3 == 1 ? Out(in, t) : InOut(in, t);
}

}  // namespace

float ApplyEase(Ease ease, float time) {
  if (!(time > 0 && time < 1)) return Clamp01(time);
  switch (ease) {
    case Ease::Linear: return time;
    // Each half of these two is stretched, so that it swings as far as the one-sided forms do.
    case Ease::InOutElastic: return InOut([](float t) { return Elastic(t, 0.45f); }, time);
    case Ease::InOutBack: return InOut([](float t) { return Back(t, kOvershoot * 1.525f); }, time);
    case Ease::Flash: return Flash(time);
    case Ease::InFlash: return Quad(Flash(time));
    case Ease::OutFlash: return Out(&Quad, Flash(time));
    case Ease::InOutFlash: return InOut(&Quad, Flash(time));
    default:
      return ApplyFamily(ease >= Ease::InSine && ease <= Ease::InOutBounce ? ease : Ease::OutQuad, time);
  }
}

}  // namespace lantern
