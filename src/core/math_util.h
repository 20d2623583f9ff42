// Angles and distances in the plane, and amounts as text.
#pragma once

#include <string>
#include <string_view>

#include "engine/math/types.h"

namespace lantern {

// Scripts may also give a vector as two numbers, or as the two points that it joins.
class MathUtil {
 public:
  static float DegToRad(float degrees) { return degrees * 0.017453292f; }
  static float RadToDeg(float radians) { return radians * 57.29578f; }
  // Into [0, 360), except that a tiny negative angle rounds to 360.
  static float NormalizeDeg(float degrees);

  static float GetRad(Vector2 vector);
  static float GetDeg(Vector2 vector) { return RadToDeg(GetRad(vector)); }
  static float GetNormalizeDeg(Vector2 vector) { return NormalizeDeg(GetDeg(vector)); }
  static float GetDistance(Vector2 vector);
  static float GetSquare(Vector2 vector) { return vector.x * vector.x + vector.y * vector.y; }

  // A vector of that length along the line from `from` to `to`. It makes no turn.
  static Vector2 GetRightSide(Vector2 from, Vector2 to, float length);
  // The point `length` from `from` toward `to`; `from` itself when the two are equal.
  static Vector2 GetLinePoint(Vector2 from, Vector2 to, float length);
  static Vector2 GetLinePoint2(Vector2 from, float length, float radians);

  // 12345 by 1000 with "k" is "12k".
  static std::string ConvertUnits(double number, double unit, std::string_view unitChar);
  // Digits in groups of three, with the fraction as it is, or rounded to `decimals` places.
  static std::string CurrencyFormat(double number);
  static std::string CurrencyFormat2(double number, int decimals);
};

}  // namespace lantern
