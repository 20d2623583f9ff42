/*
 * Appends repeated copies of a graphic's mesh, then shifts and recolours the earlier ones, so that
 * the untouched last repetition is drawn over them. Each ModifyMesh only chooses the offsets;
 * PutCopiesBehind does the work in place on the builder's mesh.
 */
#include "engine/ui/graphics/shadow.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// Each effect multiplies the mesh, so a script that applies one over and over must be stopped somewhere.
constexpr size_t kMostVertices = 1 << 22;

const Kind& kShadowKind =
    Describe<Shadow, MeshEffect>("Shadow")
        .Property("effectColor", &Shadow::GetEffectColor, &Shadow::SetEffectColor)
        .Property("effectDistance", &Shadow::GetEffectDistance, &Shadow::SetEffectDistance)
        .Property("useGraphicAlpha", &Shadow::GetUseGraphicAlpha, &Shadow::SetUseGraphicAlpha);

const Kind& kOutlineKind = Describe<Outline, Shadow>("Outline");

}  // namespace

void Shadow::ModifyMesh(MeshBuilder& builder) { PutCopiesBehind(builder.GetMesh(), {&_effectDistance, 1}); }

void Outline::ModifyMesh(MeshBuilder& builder) {
  const Vector2 d = GetEffectDistance();
  const Vector2 offsets[] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
  PutCopiesBehind(builder.GetMesh(), offsets);
}

// The mesh is repeated, and all but the last repetition become the copies.
void Shadow::PutCopiesBehind(Mesh& mesh, std::span<const Vector2> offsets) const {
  if (!IsActiveAndEnabled()) return;
  const size_t vertexCount = mesh.vertices.size();
  const size_t indexCount = mesh.triangles.size();
  const size_t repetitions = offsets.size() + 1;
  // The larger of the two counts is what is tested, before anything is added. An outline makes 5
  // repetitions, so a mesh of 838860 indices still passes (4194300) and one of 838861 throws with
  // the mesh unchanged.
  if (std::max(vertexCount, indexCount) * repetitions > kMostVertices)
    throw Error("the mesh of {} is too large", GetName());

  mesh.vertices.reserve(vertexCount * repetitions);
  mesh.triangles.reserve(indexCount * repetitions);
  for (size_t copy = 1; copy < repetitions; ++copy) {
    for (size_t i = 0; i < vertexCount; ++i) mesh.vertices.push_back(mesh.vertices[i]);
    for (size_t i = 0; i < indexCount; ++i) {
      // Indices must move on to their own repetition's vertices: in a mesh of 4 vertices, index 2
      // becomes 6 in the first repetition added.
      mesh.triangles.push_back(static_cast<int>(mesh.triangles[i] + copy * vertexCount));
    }
  }

  const Color32 color = Color32::From(_effectColor);
  for (size_t copy = 0; copy < offsets.size(); ++copy) {
    for (UiVertex& vertex : std::span(mesh.vertices).subspan(copy * vertexCount, vertexCount)) {
      // With useGraphicAlpha, an effect alpha of 128 over a vertex alpha of 128 gives 16384 / 255
      // = 64, so faded vertices cast fainter copies.
      const auto alpha = static_cast<uint8_t>(_useGraphicAlpha ? color.a * vertex.color.a / 255 : color.a);
      vertex.position += Vector3(offsets[copy], 0);
      vertex.color = {color.r, color.g, color.b, alpha};
    }
  }
}

}  // namespace lantern
