// The channel order in which colour pictures are kept on the graphics device.
#pragma once

#include <span>

#include "engine/render/bitmap.h"

namespace lantern {

// Where the renderer profile prefers it and the device takes pictures in blue-green-red-alpha order, colour
// textures and off-screen targets keep them so: the software renderer draws axis-aligned rectangles from and
// into that order on a path of its own, in a fraction of the time that its general path takes. Elsewhere they
// stay red-green-blue-alpha, and colour textures have immutable storage.
class ColorStorage {
 public:
  // On the render thread, with the context current and the profile chosen; until then, and after `Forget`,
  // the order is RGBA.
  static void Detect();
  static void Forget();
  static bool IsBgra();

  // The format of a colour texture's storage and of the pixels handed to it.
  static unsigned GetTextureFormat();
  // Writes `pixels` in the device's order to `to`, which holds as many bytes.
  static void CopyForDevice(std::span<const Color32> pixels, std::byte* to);
  // The same, in place.
  static void ToDeviceOrder(std::span<Color32> pixels);
};

}  // namespace lantern
