/*
 * Turns angles and pairs of points into facing directions, and directions back into angles and
 * steps. Angles are in degrees with y running down, so 0 is right and 90 is down. They are
 * normalised first and then looked up in tables of sector ends, while pairs of points on one
 * vertical or horizontal line are settled without an angle.
 */
#include "world/motion/action_direction.h"

#include <span>

#include "core/math_util.h"

namespace lantern {
namespace {

using D = ActionDirection;

// Each sector runs from the end of the one before it up to and including its own.
struct Sector {
  float end;
  int direction;
};

constexpr Sector kFourWay[] = {{45, D::RIGHT}, {135, D::DOWN}, {225, D::LEFT}, {315, D::RIGHT_UP}};
constexpr Sector kEightWay[] = {{22.5f, D::RIGHT},      {67.5f, D::RIGHT_DOWN}, {112.5f, D::DOWN},
                                {157.5f, D::LEFT_DOWN}, {202.5f, D::LEFT},      {247.5f, D::LEFT_UP},
                                {292.5f, D::UP},        {337.5f, D::RIGHT_UP}};
// Wider to the sides than up and down: left and right span 56 degrees, up and down 34, the
// diagonals 45.
constexpr Sector kUnevenEightWay[] = {{28, D::RIGHT},      {73, D::RIGHT_DOWN}, {107, D::DOWN},
                                      {152, D::LEFT_DOWN}, {208, D::LEFT},      {253, D::LEFT_UP},
                                      {287, D::UP},        {332, D::RIGHT_UP}};

// The right sector wraps through 0, so angles from the last end upwards are right as well. That
// makes the last end exclusive: with the even eight-way table 292.5 is still up, but 337.5 is
// right.
int FindSector(std::span<const Sector> sectors, float normalDeg) {
  if (normalDeg >= sectors.back().end) return D::RIGHT;
  for (const Sector& sector : sectors) {
    if (normalDeg <= sector.end) return sector.direction;
  }
  return D::DOWN;  // not a number
}

int Between(Vector2 from, Vector2 to, int (*ofAngle)(float)) {
  // Two equal points land here and give down.
  if (from.x == to.x) return from.y <= to.y ? D::DOWN : D::UP;
  if (from.y == to.y) return ActionDirectionUtil::GetDirection2(from.x, to.x);
  return ofAngle(MathUtil::GetDeg(to - from));
}

// Relies on the eight directions being consecutive numbers from up to left-up, as do the table
// index and the arithmetic below.
bool IsKnown(int direction) { return direction >= D::UP && direction <= D::LEFT_UP; }

}  // namespace

int ActionDirectionUtil::GetDirection4(float deg) {
  deg = MathUtil::NormalizeDeg(deg);
  return deg >= 247.5f && deg <= 292.5f ? UP : FindSector(kFourWay, deg);
}

// The parameter type selects the overload that takes an angle.
int ActionDirectionUtil::GetDirection4(Vector2 from, Vector2 to) { return Between(from, to, &GetDirection4); }

int ActionDirectionUtil::GetDirection8(float deg) {
  return FindSector(kEightWay, MathUtil::NormalizeDeg(deg));
}

int ActionDirectionUtil::GetDirection8(Vector2 from, Vector2 to) { return Between(from, to, &GetDirection8); }

int ActionDirectionUtil::GetDirection8RealPos(Vector2 from, Vector2 to) {
  return Between(from, to,
                 [](float deg) { return FindSector(kUnevenEightWay, MathUtil::NormalizeDeg(deg)); });
}

float ActionDirectionUtil::GetDegByDirection(int direction) {
  // Adding 8 keeps the remainder from going negative: up is two before right, so (-2 + 8) % 8 * 45
  // = 270. An unknown direction gives 0, the same as right.
  return IsKnown(direction) ? static_cast<float>((direction - RIGHT + 8) % 8 * 45) : 0;
}

Vector3 ActionDirectionUtil::GetVectorByDirection(int direction) {
  // Starts at up and goes clockwise. The diagonals are not of unit length.
  static constexpr float kSteps[][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  return IsKnown(direction) ? Vector3(kSteps[direction - UP][0], kSteps[direction - UP][1], 0) : Vector3();
}

Vector3 ActionDirectionUtil::GetVectorByPosition(Vector3 from, Vector3 to) {
  // The sign of the change on each axis: from (3, 5, 0) to (7, 2, 0) gives (1, -1, 0).
  const auto sign = [&](int axis) { return (to[axis] > from[axis]) - (to[axis] < from[axis]); };
  return {sign(0), sign(1), sign(2)};
}

}  // namespace lantern
