// The walkable ground, as a list of triangles in the world.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/math/types.h"

namespace lantern {

class NavMesh {
 public:
  using Triangle = std::array<Vector3, 3>;

  static void SetTriangles(std::vector<Triangle> triangles);
  // The nearest walkable point, if one lies within that distance.
  static std::optional<Vector3> SamplePosition(Vector3 position, float maxDistance);
};

}  // namespace lantern
