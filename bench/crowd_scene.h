// The crowd scene that Lantern and LÖVE both play: its sheet, where its units stand, and the picture that its
// last frame must show. The scripts in peer/crowd.lua place the units by the same rule.
#pragma once

#include <string>

#include "engine/math/types.h"
#include "engine/render/bitmap.h"

namespace lantern::crowd {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;
constexpr int kPartSize = 32;
constexpr int kPoses = 8;
constexpr int kParts = 3;
// Each part's offset from the unit's feet, in screen pixels with y down.
constexpr int kPartOffsets[kParts][2] = {{-12, -20}, {0, 0}, {12, -20}};
constexpr Color32 kPartColor{250, 200, 100, 204};  // 80 % alpha

// Frames `first` to `last - 1` are timed, and frame `last` is the picture. The units run from frame 1. Each
// timed span lasts about half a second or more, so that a moment's stall elsewhere on the machine moves it
// little.
struct Frames {
  int first, last;
};
constexpr Frames FramesFor(int units) { return units <= 1000 ? Frames{20, 400} : Frames{10, 60}; }

// The feet of unit `unit` (counted from 1) in frame `frame`, in whole screen pixels with y down.
struct Feet {
  int x, y;
};
Feet Place(int unit, int frame);
int Pose(int frame);

// The top left corner of a part on the screen, y down.
Feet PartCorner(Feet feet, int part);

// Eight poses side by side. Each pose is the part's colour but for a clear band four pixels wide at a place
// of its own, so that the picture tells the poses apart. Rows run from the bottom up, as in every Bitmap.
Bitmap Sheet();

// Why the picture is not the last frame of `units` units on black, or nothing when it is. Blending parts of
// one colour does not depend on their order, so each pixel depends only on how many parts cover it.
std::string CheckLastFrame(const Bitmap& picture, int units, int frame);

}  // namespace lantern::crowd
