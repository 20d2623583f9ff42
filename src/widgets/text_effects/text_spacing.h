// Adds letter spacing and extra line spacing to the glyphs of the label on its object.
#pragma once

#include "engine/ui/graphics/mesh_effect.h"

namespace lantern {

class TextSpacing final : public MeshEffect {
 public:
  enum HorizontalAligmentType { Left = 0, Center = 1, Right = 2 };

  // One line of the label in the triangle stream, six vertices a character.
  struct Line {
    Line(int startVertexIndex, int length)
        : StartVertexIndex(startVertexIndex),
          EndVertexIndex(startVertexIndex + length * 6 - 1),
          VertexCount(length * 6) {}

    int StartVertexIndex;
    int EndVertexIndex;
    int VertexCount;
  };

  void ModifyMesh(MeshBuilder& builder) override;

  float Spacing = 1;
  float LineSpacing = 0;
};

}  // namespace lantern
