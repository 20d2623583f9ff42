/*
 * Answers a colour for a time by sampling two independent key lists, one for colour and one for
 * alpha. The setters put the lists in order of time, and the segment search behind Evaluate relies
 * on that order. Reflection reaches the lists through the same setters, so it cannot leave them
 * unsorted.
 */
#include "engine/tween/gradient.h"

#include "engine/reflect/describe.h"
#include "engine/tween/keyframes.h"

namespace lantern {
namespace {

const Kind& kColorKeyKind = Describe<GradientColorKey>("GradientColorKey")
                                .Record()
                                .Field("time", &GradientColorKey::time)
                                .Field("color", &GradientColorKey::color);

const Kind& kAlphaKeyKind = Describe<GradientAlphaKey>("GradientAlphaKey")
                                .Record()
                                .Field("time", &GradientAlphaKey::time)
                                .Field("alpha", &GradientAlphaKey::alpha);

const Kind& kGradientKind = Describe<Gradient>("ColorGradient")
                                .Record()
                                .Property("colorKeys", &Gradient::GetColorKeys, &Gradient::SetColorKeys)
                                .Property("alphaKeys", &Gradient::GetAlphaKeys, &Gradient::SetAlphaKeys)
                                .Method("Evaluate", &Gradient::Evaluate);

template <class Key, class T>
T Sample(const std::vector<Key>& keys, T Key::*value, float time) {
  // FindSegment needs at least one key, so an empty list answers with a default key's value: white
  // for colour, 1 for alpha.
  if (keys.empty()) return Key().*value;
  const auto [from, to, factor] = FindSegment(keys, time);
  return LerpUnclamped(from.*value, to.*value, factor);
}

}  // namespace

void Gradient::SetColorKeys(std::vector<GradientColorKey> keys) {
  _colorKeys = SortedByTime(std::move(keys));
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> keys) {
  _alphaKeys = SortedByTime(std::move(keys));
}

Color Gradient::Evaluate(float time) const {
  Color color = Sample(_colorKeys, &GradientColorKey::color, time);
  // Replaces the alpha that came with the colour keys. Alpha keys of 1 at time 0 and 0 at time 1
  // give 0.75 at time 0.25.
  color.a = Sample(_alphaKeys, &GradientAlphaKey::alpha, time);
  return color;
}

}  // namespace lantern
