// A keyframed curve: cubic Hermite segments between keys, and a wrap at each end.
#pragma once

#include <vector>

namespace lantern {

struct CurveKey {
  float time = 0;
  float value = 0;
  // Slopes in value per unit of time. An infinite one makes its segment a step.
  float inTangent = 0;
  float outTangent = 0;
};

// Any other number is Hold.
enum class CurveWrap { Hold, Repeat, Mirror };

// A record, so a component may have one as a field.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys) { SetKeys(std::move(keys)); }

  // In order of time.
  const std::vector<CurveKey>& GetKeys() const { return _keys; }
  void SetKeys(std::vector<CurveKey> keys);

  // 0 without keys.
  float Evaluate(float time) const;

  CurveWrap preWrap = CurveWrap::Hold;   // before the first key
  CurveWrap postWrap = CurveWrap::Hold;  // after the last

 private:
  std::vector<CurveKey> _keys;
};

}  // namespace lantern
