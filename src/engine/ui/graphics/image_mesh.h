// The meshes of sliced, tiled and filled images.
#pragma once

#include "engine/ui/graphics/image.h"

namespace lantern {

struct ImageShape {
  Rect rect;
  Rect uv{0, 0, 1, 1};
  Color32 color;
};

// A sprite's nine parts. Lengths are in the image's units.
struct ImageSlices {
  Rect innerUv;
  Vector4 border;    // left, bottom, right, top
  Vector2 tileSize;  // zero to stretch what lies between the borders
  bool fillCenter = true;
};

struct ImageFill {
  Image::FillMethod method;
  int origin;
  float amount;
  bool clockwise;
};

void AddSlicedImage(MeshBuilder& builder, const ImageShape& shape, const ImageSlices& slices);
// An unknown method fills the whole shape.
void AddFilledImage(MeshBuilder& builder, const ImageShape& shape, const ImageFill& fill);

}  // namespace lantern
