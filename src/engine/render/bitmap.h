// Pixels in memory.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/content_budget.h"
#include "engine/math/scalar.h"
#include "engine/math/types.h"

namespace lantern {

// A colour with one byte a channel.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  static constexpr Color32 White() { return {255, 255, 255, 255}; }
  // Clamps, and rounds to nearest.
  static constexpr uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(Clamp01(channel) * 255 + 0.5f);
  }
  static constexpr Color32 From(Color color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  }

  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

// Rows run from the bottom up, like every y in the engine. Alpha is not premultiplied.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height, Color32 fill = {})
      : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}
  // A copy is the program's own, so it is not charged.
  Bitmap(const Bitmap& other) : width(other.width), height(other.height), pixels(other.pixels) {}
  Bitmap& operator=(const Bitmap& other) {
    if (this != &other) *this = Bitmap(other);
    return *this;
  }
  Bitmap(Bitmap&&) = default;
  Bitmap& operator=(Bitmap&&) = default;

  size_t SizeInBytes() const { return pixels.size() * sizeof(Color32); }

  Color32& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;
  // Pixels decoded from content hold their size against the budget, for as long as they are held.
  ContentBudget::Charge charge;
};

}  // namespace lantern
