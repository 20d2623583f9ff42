// Turns the vertex colours of a finished mesh grey.
#pragma once

#include "engine/ui/graphics/mesh_effect.h"

namespace lantern {

class DesaturateHelper final : public MeshEffect {
 public:
  // Opaque, whatever the colour's alpha.
  static Color GetGreyColor(Color color);

  // Only a finished mesh is greyed; a graphic's own rebuild passes through unchanged.
  void ModifyMesh(MeshBuilder&) override {}
  void ModifyWholeMesh(Mesh& mesh) override;
};

}  // namespace lantern
