// Vectors, rotations, colours and rectangles.
#pragma once

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/ext/vector_float2.hpp>
#include <glm/ext/vector_float3.hpp>
#include <glm/ext/vector_float4.hpp>

namespace lantern {

// Vectors start as zero; rotations and matrices as the identity.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

// Channels run from 0 to 1 but are not clamped until they are drawn.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }

  bool operator==(const Color&) const = default;
  Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
  Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
  Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
};

// (x, y) is the lower left corner.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect FromCorners(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  bool Contains(Vector2 point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
  }
  bool Overlaps(const Rect& other) const {
    return other.x + other.width > x && other.x < x + width && other.y + other.height > y &&
           other.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace lantern
