#include "engine/math/rotation.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

namespace lantern {
namespace {

// The work is done in double, so that right angles come out exact once they are narrowed.
constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kTiny = 1e-12;

glm::dquat Turn(glm::dvec3 unitAxis, double degrees) {
  return glm::angleAxis(degrees * kRadiansPerDegree, unitAxis);
}

bool HasLength(glm::dvec3 vector) { return glm::length(vector) > kTiny; }

// Into [0, 360), without the -0 and 360 that rounding noise would give.
float ToReadableDegrees(double radians) {
  constexpr double kNoise = 1e-4;
  double degrees = radians / kRadiansPerDegree;
  if (std::abs(degrees - std::round(degrees)) < kNoise) degrees = std::round(degrees);
  if (degrees < 0) degrees += 360;
  return degrees > 0 && degrees < 360 ? static_cast<float>(degrees) : 0.0f;
}

}  // namespace

Quaternion RotationFromEuler(Vector3 degrees) {
  return Quaternion(Turn({0, 1, 0}, degrees.y) * Turn({1, 0, 0}, degrees.x) * Turn({0, 0, 1}, degrees.z));
}

Vector3 EulerFromRotation(Quaternion rotation) {
  const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
  const double cosX = std::hypot(m[2][0], m[2][2]);
  const float x = ToReadableDegrees(std::atan2(-m[2][1], cosX));
  // Looking straight up or down, y and z turn about the same axis: y takes all of it.
  if (cosX < 1e-5) return {x, ToReadableDegrees(std::atan2(-m[0][2], m[0][0])), 0};
  return {x, ToReadableDegrees(std::atan2(m[2][0], m[2][2])),
          ToReadableDegrees(std::atan2(m[0][1], m[1][1]))};
}

Quaternion RotationAroundAxis(Vector3 axis, float degrees) {
  return HasLength(axis) ? Quaternion(Turn(glm::normalize(glm::dvec3(axis)), degrees)) : Quaternion();
}

Quaternion RotationBetween(Vector3 from, Vector3 to) {
  if (!HasLength(from) || !HasLength(to)) return {};
  const glm::dvec3 start = glm::normalize(glm::dvec3(from));
  const glm::dvec3 end = glm::normalize(glm::dvec3(to));
  const double cosine = glm::dot(start, end);
  if (cosine > kTiny - 1) return Quaternion(glm::normalize(glm::dquat(1 + cosine, glm::cross(start, end))));
  // Opposite directions: any axis across them does, and z keeps a flat element flat.
  const glm::dvec3 across = glm::dvec3(0, 0, 1) - start * start.z;
  return RotationAroundAxis(HasLength(across) ? Vector3(across) : Vector3(0, 1, 0), 180);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  if (!HasLength(forward)) return {};
  const glm::dvec3 z = glm::normalize(glm::dvec3(forward));
  const glm::dvec3 side = glm::cross(glm::dvec3(up), z);
  if (!HasLength(side)) return RotationBetween({0, 0, 1}, forward);
  const glm::dvec3 x = glm::normalize(side);
  return Quaternion(glm::quat_cast(glm::dmat3(x, glm::cross(z, x), z)));
}

Quaternion Normalized(Quaternion rotation) {
  const glm::dquat wide(rotation);
  const double length = glm::length(wide);
  return length > kTiny && std::isfinite(length) ? Quaternion(wide / length) : Quaternion();
}

Quaternion Inverse(Quaternion rotation) { return glm::conjugate(rotation); }

Vector3 Normalized(Vector3 vector) {
  return HasLength(vector) ? Vector3(glm::normalize(glm::dvec3(vector))) : Vector3();
}

}  // namespace lantern
