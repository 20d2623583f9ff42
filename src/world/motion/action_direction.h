// The eight ways to face, and the arithmetic on them. Y points down, so angles grow clockwise from the right.
#pragma once

#include <array>

#include "engine/math/types.h"

namespace lantern {

// Scripts pass directions as plain integers, unchecked.
struct ActionDirection {
  static constexpr int NONE = 0, UP = 1, RIGHT_UP = 2, RIGHT = 3, RIGHT_DOWN = 4, DOWN = 5, LEFT_DOWN = 6,
                       LEFT = 7, LEFT_UP = 8;
};

class ActionDirectionUtil : ActionDirection {
 public:
  static constexpr std::array<int, 8> ALL_DIRECTIONS{DOWN, LEFT_DOWN, LEFT,  LEFT_UP,
                                                     UP,   RIGHT_UP,  RIGHT, RIGHT_DOWN};

  static int GetOppositeDirection(int direction) {
    return direction > RIGHT_DOWN ? direction - 4 : direction + 4;
  }
  // The direction whose art is drawn: the three that face left mirror those that face right.
  static int GetCopyDirection(int direction) {
    return direction >= LEFT_DOWN && direction <= LEFT_UP ? 2 * DOWN - direction : direction;
  }
  static int GetPreviousDirection(int direction) { return direction > UP ? direction - 1 : LEFT_UP; }
  static int GetNextDirection(int direction) { return direction < LEFT_UP ? direction + 1 : UP; }

  static int GetDirection2(float x1, float x2) { return x1 <= x2 ? RIGHT : LEFT; }
  // The upper quarter is UP only in its middle half, and RIGHT_UP on both sides of that.
  static int GetDirection4(float deg);
  static int GetDirection4(Vector2 from, Vector2 to);
  static int GetDirection8(float deg);
  static int GetDirection8(Vector2 from, Vector2 to);
  // With wider sectors for left and right than for up and down.
  static int GetDirection8RealPos(Vector2 from, Vector2 to);

  // 0 and the zero vector for an unknown direction. A diagonal's step is (±1, ±1).
  static float GetDegByDirection(int direction);
  static Vector3 GetVectorByDirection(int direction);
  // The sign of the difference on each axis.
  static Vector3 GetVectorByPosition(Vector3 from, Vector3 to);
};

}  // namespace lantern
