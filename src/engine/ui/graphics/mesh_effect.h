// A component that reworks the mesh of the graphic on its object.
#pragma once

#include "engine/scene/holon.h"
#include "engine/ui/graphics/mesh_builder.h"

namespace lantern {

class Graphic;

// The enabled effects of an object run in component order each time the mesh is rebuilt.
class MeshEffect : public Component {
 public:
  virtual void ModifyMesh(MeshBuilder& builder) = 0;
  // For callers that hold a finished mesh. Passes it through a builder unless it is overridden.
  virtual void ModifyWholeMesh(Mesh& mesh);

  // Null when the object has none.
  Graphic* GetGraphic() const;

  void OnEnable() override { SetVerticesDirty(); }
  void OnDisable() override { SetVerticesDirty(); }

 protected:
  // Call it when a setting of the effect has changed.
  void SetVerticesDirty();
};

}  // namespace lantern
