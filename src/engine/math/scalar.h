// Arithmetic on single numbers that is safe for whatever a script passes.
#pragma once

#include <limits>

namespace lantern {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegreesToRadians = kPi / 180;
inline constexpr float kRadiansToDegrees = 180 / kPi;

// Truncates toward zero. NaN gives 0, and a number out of range the nearest limit. Use this in place of a
// cast.
template <class Integer = int>
constexpr Integer Saturate(double number) {
  using Limits = std::numeric_limits<Integer>;
  if (number >= static_cast<double>(Limits::max())) return Limits::max();
  if (number > static_cast<double>(Limits::min())) return static_cast<Integer>(number);
  return number == number ? Limits::min() : 0;
}

// NaN gives `low`, and `low` wins over a `high` below it.
template <class T>
constexpr T Clamp(T value, T low, T high) {
  return value >= low ? (value > high ? high : value) : low;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float factor) {
  return from + (to - from) * factor;
}

template <class T>
constexpr T Lerp(const T& from, const T& to, float factor) {
  return LerpUnclamped(from, to, Clamp01(factor));
}

// Where `value` lies between the two, from 0 to 1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
  return from != to ? Clamp01((value - from) / (to - from)) : 0;
}

}  // namespace lantern
