/*
 * Runs an effect on a finished mesh by way of a builder, and passes changes of the effect on to
 * the graphic beside it, if there is one.
 */
#include "engine/ui/graphics/mesh_effect.h"

#include "engine/reflect/describe.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {
namespace {

const Kind& kEffectKind = Describe<MeshEffect, Component>("MeshEffect")
                              .Method("ModifyMesh", &MeshEffect::ModifyWholeMesh)
                              .Method("ModifyMesh", &MeshEffect::ModifyMesh);

}  // namespace

void MeshEffect::ModifyWholeMesh(Mesh& mesh) {
  // The builder works on a copy, so the caller's mesh stays as it was if ModifyMesh throws.
  MeshBuilder builder(mesh);
  ModifyMesh(builder);
  mesh = std::move(builder.GetMesh());
}

Graphic* MeshEffect::GetGraphic() const { return GetHolon()->GetComponent<Graphic>(); }

void MeshEffect::SetVerticesDirty() {
  if (Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace lantern
