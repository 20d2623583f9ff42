/*
 * Turns a share of a line's length into a point on it. The constructor walks the line once and
 * records the distance covered at each sample. PointAt searches that table for the wanted distance
 * and hands the matching place to Evaluate.
 */
#include "engine/tween/path.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr int kCurveResolution = 10;

// Gives `from` at t = 0 and `to` at t = 1. The slope at either is half the step between its two
// neighbours, so adjoining segments meet without a kink.
Vector3 CatmullRom(Vector3 before, Vector3 from, Vector3 to, Vector3 after, float t) {
  const Vector3 cubic = after - before + 3.0f * (from - to);
  const Vector3 square = 2.0f * before - 5.0f * from + 4.0f * to - after;
  return from + ((cubic * t + square) * t + to - before) * t * 0.5f;
}

}  // namespace

Path::Path(std::vector<Vector3> points, PathKind kind)
    : _points(std::move(points)),
      _curved(kind == PathKind::CatmullRom),
      _samplesPerSegment(_curved ? kCurveResolution : 1),
      _distances{0} {
  // Equal neighbours would make segments of no length. A point may still return later in the line.
  _points.erase(std::unique(_points.begin(), _points.end()), _points.end());
  Vector3 previous = _points.front();
  for (size_t sample = 1; sample <= (_points.size() - 1) * _samplesPerSegment; ++sample) {
    const Vector3 point = Evaluate(static_cast<float>(sample) / _samplesPerSegment);
    _distances.push_back(_distances.back() + glm::distance(previous, point));
    previous = point;
  }
}

Vector3 Path::PointAt(float share) const {
  const float distance = Clamp01(share) * _distances.back();
  // Starting at the second entry keeps next[-1] valid. Straight points at 0, 1 and 4 on an axis
  // have the distances 0, 1 and 4, so a share of 0.5 is distance 2, sample 1.33, and the point at
  // 2.
  const auto next = std::upper_bound(_distances.begin() + 1, _distances.end(), distance);
  if (next == _distances.end()) return _points.back();
  const float sample = (next - 1 - _distances.begin()) + InverseLerp(next[-1], *next, distance);
  return Evaluate(sample / _samplesPerSegment);
}

Vector3 Path::Evaluate(float place) const {
  const size_t index = Saturate<size_t>(place);
  if (index + 1 >= _points.size()) return _points.back();
  const Vector3 from = _points[index];
  const Vector3 to = _points[index + 1];
  if (!_curved) return LerpUnclamped(from, to, place - index);
  // Beyond its ends the line is taken to run straight on.
  const Vector3 before = index > 0 ? _points[index - 1] : 2.0f * from - to;
  const Vector3 after = index + 2 < _points.size() ? _points[index + 2] : 2.0f * to - from;
  return CatmullRom(before, from, to, after, place - index);
}

}  // namespace lantern
