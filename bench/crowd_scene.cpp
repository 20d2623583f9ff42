/*
 * Works out where every part of the crowd stands in a frame and checks a picture against that.
 * Place gives a unit's feet, PartCorner the corners of its parts and Pose the column of the sheet
 * they show. CheckLastFrame counts the parts over each pixel from these, turns the count into a
 * blended colour and compares.
 */
#include "crowd_scene.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/core.h>

namespace lantern::crowd {
namespace {

// Eight bands of 4 fill the 32 columns of a part, so each pose has its own: pose 2 is clear in
// columns 8 to 11.
constexpr int kBandWidth = 4;
// Rounding in each blend, and the rasterizer's own arithmetic, stay within this.
constexpr int kTolerance = 4;
// A frame that is one step off differs in about a fifth of the pixels.
constexpr double kToleratedShare = 0.001;

bool InBand(int column, int pose) { return column >= pose * kBandWidth && column < (pose + 1) * kBandWidth; }

}  // namespace

// Keeps x within 32 to 1247 and y within 64 to 719, so that every part lies wholly on the screen.
// Unit 1 in frame 400 stands at (805, 675).
Feet Place(int unit, int frame) {
  const int margin = kPartSize;
  return {(unit * 373 + frame) % (kScreenWidth - 2 * margin) + margin,
          (unit * 211 + frame) % (kScreenHeight - 2 * margin) + 2 * margin};
}

// Frame 2 shows pose 0. Adding kPoses keeps frame 1 from going negative: -1 becomes 7.
int Pose(int frame) { return ((frame - 2) % kPoses + kPoses) % kPoses; }

Feet PartCorner(Feet feet, int part) {
  return {feet.x + kPartOffsets[part][0] - kPartSize / 2, feet.y + kPartOffsets[part][1] - kPartSize};
}

Bitmap Sheet() {
  Bitmap sheet(kPoses * kPartSize, kPartSize, kPartColor);
  for (int y = 0; y < kPartSize; ++y) {
    for (int x = 0; x < sheet.width; ++x) {
      if (InBand(x % kPartSize, x / kPartSize)) sheet.At(x, y).a = 0;
    }
  }
  return sheet;
}

std::string CheckLastFrame(const Bitmap& picture, int units, int frame) {
  if (picture.width != kScreenWidth || picture.height != kScreenHeight) {
    return fmt::format("the picture is {} × {}", picture.width, picture.height);
  }
  std::vector<int> layers(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  const int pose = Pose(frame);
  for (int unit = 1; unit <= units; ++unit) {
    for (int part = 0; part < kParts; ++part) {
      const Feet corner = PartCorner(Place(unit, frame), part);
      // No clipping is needed, as Place leaves room for every part.
      for (int row = corner.y; row < corner.y + kPartSize; ++row) {
        for (int column = 0; column < kPartSize; ++column) {
          if (!InBand(column, pose)) ++layers[static_cast<size_t>(row) * kScreenWidth + corner.x + column];
        }
      }
    }
  }
  const float alpha = kPartColor.a / 255.0f;
  const auto expected = [&](uint8_t channel, int count) {
    // Each layer lets a fifth of what is below through: red 250 gives 200 under one part and 240
    // under two.
    return std::lround(channel * (1 - std::pow(1 - alpha, static_cast<float>(count))));
  };
  size_t wrong = 0;
  std::string first;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int count = layers[static_cast<size_t>(y) * kScreenWidth + x];
      // The picture's rows run from the bottom up, the counts from the top down.
      const Color32 seen = picture.At(x, kScreenHeight - 1 - y);
      const long want[] = {expected(kPartColor.r, count), expected(kPartColor.g, count),
                           expected(kPartColor.b, count)};
      if (std::abs(seen.r - want[0]) <= kTolerance && std::abs(seen.g - want[1]) <= kTolerance &&
          std::abs(seen.b - want[2]) <= kTolerance)
        continue;
      if (wrong++ == 0) {
        first = fmt::format("({}, {}) is {} {} {} where {} parts make {} {} {}", x, y, seen.r, seen.g, seen.b,
                            count, want[0], want[1], want[2]);
      }
    }
  }
  // Of the 921,600 pixels, up to 921 may be wrong.
  if (wrong <= kToleratedShare * kScreenWidth * kScreenHeight) return {};
  return fmt::format("{} pixels are not the blend of the last frame; the first, {}", wrong, first);
}

}  // namespace lantern::crowd
