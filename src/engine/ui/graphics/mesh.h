// The triangles that a graphic shows.
#pragma once

#include <array>
#include <vector>

#include "engine/render/bitmap.h"

namespace lantern {

struct UiVertex {
  Vector3 position;
  Color32 color = Color32::White();
  Vector2 uv0, uv1, uv2, uv3;
  Vector3 normal{0, 0, -1};
  Vector4 tangent{1, 0, 0, -1};
};

// Top left, top right, bottom right, bottom left; any order that goes round will do.
using UiQuad = std::array<UiVertex, 4>;

// Both faces of a triangle are drawn. One with an index out of range is skipped.
struct Mesh {
  void Clear() {
    vertices.clear();
    triangles.clear();
  }

  std::vector<UiVertex> vertices;
  std::vector<int> triangles;  // three indices each
};

}  // namespace lantern
