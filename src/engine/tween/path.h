// A line through points that can be travelled at an even speed.
#pragma once

#include <vector>

#include "engine/math/types.h"

namespace lantern {

// Any other number is Straight.
enum class PathKind { Straight, CatmullRom };

class Path {
 public:
  // Takes at least one point.
  Path(std::vector<Vector3> points, PathKind kind);

  // The point at that share of the whole length, which is clamped to 0..1.
  Vector3 PointAt(float share) const;

 private:
  // `place` is a point's index, plus the part of the way to the next.
  Vector3 Evaluate(float place) const;

  std::vector<Vector3> _points;
  bool _curved;
  int _samplesPerSegment;
  std::vector<float> _distances;  // from the start to each sample
};

}  // namespace lantern
