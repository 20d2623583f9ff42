/*
 * Evaluates a curve through keys with cubic Hermite segments and describes it for reflection.
 * SetKeys sorts the keys, and Evaluate relies on that order: it wraps a time outside the keys,
 * finds the segment and interpolates there.
 */
#include "engine/tween/curve.h"

#include "engine/reflect/describe.h"
#include "engine/tween/keyframes.h"

namespace lantern {
namespace {

const Kind& kCurveKeyKind = Describe<CurveKey>("CurveKey")
                                .Record()
                                .Field("time", &CurveKey::time)
                                .Field("value", &CurveKey::value)
                                .Field("inTangent", &CurveKey::inTangent)
                                .Field("outTangent", &CurveKey::outTangent);

// The keys are a property, not a field, so that setting them here sorts them too.
const Kind& kCurveKind = Describe<Curve>("Curve")
                             .Record()
                             .Property("keys", &Curve::GetKeys, &Curve::SetKeys)
                             .Field("preWrap", &Curve::preWrap)
                             .Field("postWrap", &Curve::postWrap)
                             .Method("Evaluate", &Curve::Evaluate);

// Brings a time since the first key into the curve's length. A held time stays where it is.
float Wrap(CurveWrap wrap, float time, float length) {
  switch (wrap) {
    case CurveWrap::Repeat: return time - std::floor(time / length) * length;
    // With length 2, time 3 has remainder -1 from 4 and gives 1, running backwards.
    case CurveWrap::Mirror: return std::abs(std::remainder(time, 2 * length));
    default: return time;
  }
}

float Hermite(const CurveKey& from, const CurveKey& to, float t) {
  // An infinite tangent makes a step. It must return early, as infinity times 0 below would be
  // NaN.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;
  const float span = to.time - from.time;
  // Tangents are value per time, hence the span. The term is 0 at both keys.
  const float slopes = span * t * (1 - t) * ((1 - t) * from.outTangent - t * to.inTangent);
  return LerpUnclamped(from.value, to.value, t * t * (3 - 2 * t)) + slopes;
}

}  // namespace

void Curve::SetKeys(std::vector<CurveKey> keys) { _keys = SortedByTime(std::move(keys)); }

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0;
  const float first = _keys.front().time;
  const float last = _keys.back().time;
  // Keys that share one time have no length to divide by.
  if (first < last && (time < first || time > last)) {
    time = first + Wrap(time < first ? preWrap : postWrap, time - first, last - first);
  }
  const auto [from, to, factor] = FindSegment(_keys, time);
  return Hermite(from, to, factor);
}

}  // namespace lantern
