/*
 * Finds the point of a set of triangles that is closest to a position. For each triangle it tries
 * the foot of the perpendicular and the nearest point of each edge, while the best distance so far
 * serves as the limit for the rest.
 */
#include "engine/scene/nav_mesh.h"

#include <glm/geometric.hpp>

#include "engine/math/scalar.h"

namespace lantern {
namespace {

std::vector<NavMesh::Triangle> ground;

Vector3 NearestOnSegment(Vector3 point, Vector3 from, Vector3 to) {
  const Vector3 along = to - from;
  const float lengthSquared = glm::dot(along, along);
  // From (0,0,0) to (4,0,0), the point (1,2,0) gives 4 / 16 = 0.25 and so (1,0,0). Coinciding ends
  // would divide by zero, hence `from`.
  return lengthSquared > 0 ? Lerp(from, to, glm::dot(point - from, along) / lengthSquared) : from;
}

// The foot of the perpendicular, when that falls inside the triangle.
std::optional<Vector3> ProjectInto(Vector3 point, const NavMesh::Triangle& corners) {
  const Vector3 normal = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  const float lengthSquared = glm::dot(normal, normal);
  // A triangle without area has no usable normal; its edges are still tried.
  if (!(lengthSquared > 0)) return std::nullopt;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Vector3 edge = corners[(i + 1) % corners.size()] - corners[i];
    // The normal comes from the same corners, so the sign test works for either winding.
    if (glm::dot(glm::cross(edge, point - corners[i]), normal) < 0) return std::nullopt;
  }
  return point - normal * (glm::dot(point - corners[0], normal) / lengthSquared);
}

}  // namespace

void NavMesh::SetTriangles(std::vector<Triangle> triangles) { ground = std::move(triangles); }

std::optional<Vector3> NavMesh::SamplePosition(Vector3 position, float maxDistance) {
  std::optional<Vector3> nearest;
  const auto consider = [&](Vector3 candidate) {
    const float distance = glm::distance(position, candidate);
    // Written as a negation so that a NaN distance is refused too.
    if (!(distance <= maxDistance)) return;
    nearest = candidate;
    maxDistance = distance;
  };
  for (const Triangle& corners : ground) {
    if (const std::optional<Vector3> inside = ProjectInto(position, corners)) consider(*inside);
    for (size_t i = 0; i < corners.size(); ++i) {
      consider(NearestOnSegment(position, corners[i], corners[(i + 1) % corners.size()]));
    }
  }
  return nearest;
}

}  // namespace lantern
