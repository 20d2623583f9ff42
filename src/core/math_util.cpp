#include "core/math_util.h"

#include <charconv>
#include <cmath>
#include <iterator>

#include "engine/base/number_text.h"
#include "engine/base/text_util.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr int kAllDecimals = 99;

// Puts commas into the whole part of a number's text.
std::string GroupDigits(std::string number) {
  const size_t first = number.starts_with('-') ? 1 : 0;
  const size_t end = std::min(number.find_first_not_of("0123456789", first), number.size());
  for (size_t at = end; at > first + 3; number.insert(at, ",")) at -= 3;
  return number;
}

// Every digit of a whole number, however large: a double holds up to 309 of them.
std::string WholeDigits(double whole) {
  char digits[320];
  const auto written = std::to_chars(digits, std::end(digits), whole, std::chars_format::fixed, 0);
  return std::string(digits, written.ptr);
}

}  // namespace

float MathUtil::NormalizeDeg(float degrees) {
  const float rest = std::fmod(degrees, 360.0f);
  return rest < 0 ? rest + 360 : std::abs(rest);
}

float MathUtil::GetRad(Vector2 vector) { return std::atan2(vector.y, vector.x); }

float MathUtil::GetDistance(Vector2 vector) { return std::sqrt(GetSquare(vector)); }

Vector2 MathUtil::GetRightSide(Vector2 from, Vector2 to, float length) {
  return GetLinePoint2({0, 0}, length, GetRad(to - from));
}

Vector2 MathUtil::GetLinePoint(Vector2 from, Vector2 to, float length) {
  const float distance = GetDistance(to - from);
  return distance == 0 ? from : from + (to - from) * length / distance;
}

Vector2 MathUtil::GetLinePoint2(Vector2 from, float length, float radians) {
  return from + Vector2(std::cos(radians), std::sin(radians)) * length;
}

std::string MathUtil::ConvertUnits(double number, double unit, std::string_view unitChar) {
  const double whole = std::trunc(number / unit) + 0.0;  // adding 0 turns -0 into 0
  // A division by zero has no whole part: the bounds of a 64-bit number stand in for it.
  return (std::isfinite(whole) ? WholeDigits(whole) : std::to_string(Saturate<int64_t>(whole)))
      .append(unitChar);
}

std::string MathUtil::CurrencyFormat(double number) {
  if (!std::isfinite(number)) return NumberText(number);
  if (number < 0) return "-" + CurrencyFormat(-number);
  double whole = 0;
  const std::string fraction = FixedText(std::modf(number, &whole), kAllDecimals);
  if (fraction.starts_with('1')) ++whole;  // it was rounded up
  const std::string_view decimals = TrimEnd(TrimEnd(std::string_view(fraction).substr(1), "0"), ".");
  return GroupDigits(WholeDigits(whole)).append(decimals);
}

std::string MathUtil::CurrencyFormat2(double number, int decimals) {
  return GroupDigits(FixedText(number, decimals));
}

}  // namespace lantern
