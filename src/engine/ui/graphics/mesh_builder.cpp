/*
 * Collects vertices and triangle indices and exposes the mesh types to reflection. New shapes are
 * appended after what the mesh already holds: AddRect makes four corners, and AddQuad offsets
 * their indices by the current vertex count. Effects can then change single vertices or read the
 * triangles as a flat stream.
 */
#include "engine/ui/graphics/mesh_builder.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// The other texture coordinates, the normal and the tangent keep the defaults of UiVertex.
UiVertex MakeVertex(Vector3 position, Color color, Vector2 uv) {
  return {position, Color32::From(color), uv};
}

// The colour is read and written as a Color but stored as a Color32, so its accessors convert both
// ways, while the other fields are bound directly.
const Kind& kVertexKind = Describe<UiVertex>("UiVertex")
                              .Record()
                              .Field("position", &UiVertex::position)
                              .Property(
                                  "color", [](UiVertex& self) { return self.color.ToColor(); },
                                  [](UiVertex& self, Color color) { self.color = Color32::From(color); })
                              .Field("uv0", &UiVertex::uv0)
                              .Field("uv1", &UiVertex::uv1)
                              .Field("uv2", &UiVertex::uv2)
                              .Field("uv3", &UiVertex::uv3)
                              .Field("normal", &UiVertex::normal)
                              .Field("tangent", &UiVertex::tangent);

const Kind& kMeshKind = Describe<Mesh>("Mesh")
                            .Exported()
                            .Constructor<>()
                            .Field("vertices", &Mesh::vertices)
                            .Field("triangles", &Mesh::triangles)
                            .ReadOnly("vertexCount", [](Mesh& self) { return self.vertices.size(); })
                            .Method("Clear", &Mesh::Clear);

// FillMesh copies the mesh, so the builder keeps its own and can go on changing it. A vertex added
// without a colour or texture coordinates is white at (0, 0).
const Kind& kBuilderKind =
    Describe<MeshBuilder>("MeshBuilder")
        .Exported()
        .Constructor<>()
        .ReadOnly("vertexCount", &MeshBuilder::GetVertexCount)
        .ReadOnly("indexCount", &MeshBuilder::GetIndexCount)
        .Method(
            "AddVertex",
            [](MeshBuilder& self, Vector3 position, Color color, Vector2 uv) {
              self.AddVertex(MakeVertex(position, color, uv));
            },
            Defaults(Color::White(), Vector2()))
        .Method("AddTriangle", &MeshBuilder::AddTriangle)
        .Method("GetVertex", &MeshBuilder::GetVertex)
        .Method("SetVertex", &MeshBuilder::SetVertex)
        .Method("FillMesh", [](MeshBuilder& self, Mesh& mesh) { mesh = self.GetMesh(); })
        .Method("Clear", &MeshBuilder::Clear);

}  // namespace

// Returns a copy, so a change takes effect only once it is handed to SetVertex.
UiVertex MeshBuilder::GetVertex(int index) const { return ElementAt(_mesh.vertices, index); }

void MeshBuilder::SetVertex(int index, const UiVertex& vertex) { ElementAt(_mesh.vertices, index) = vertex; }

// The indices are not checked here, so a triangle may be added before its vertices. They must
// exist by the time GetTriangleStream runs, since it reads them through GetVertex.
void MeshBuilder::AddTriangle(int a, int b, int c) {
  _mesh.triangles.insert(_mesh.triangles.end(), {a, b, c});
}

void MeshBuilder::AddQuad(const UiQuad& quad) {
  // Taken before the vertices go in, so that it is the index of the first new one. With 8 vertices
  // already there, the indices are 8, 9, 10 and 10, 11, 8.
  const int first = GetVertexCount();
  _mesh.vertices.insert(_mesh.vertices.end(), quad.begin(), quad.end());
  _mesh.triangles.insert(_mesh.triangles.end(), {first, first + 1, first + 2, first + 2, first + 3, first});
}

void MeshBuilder::AddRect(const Rect& rect, const Rect& uv, Color32 color) {
  // A share of (0, 1) is the top left corner: for a rectangle at (10, 20) of size 100 by 50 it
  // lies at (10, 70). The same share picks the texture coordinates, which keeps the two in step.
  const auto corner = [&](Vector2 share) {
    return UiVertex{{rect.Min() + rect.Size() * share, 0}, color, uv.Min() + uv.Size() * share};
  };
  AddQuad({corner({0, 1}), corner({1, 1}), corner({1, 0}), corner({0, 0})});
}

std::vector<UiVertex> MeshBuilder::GetTriangleStream() const {
  std::vector<UiVertex> stream;
  stream.reserve(_mesh.triangles.size());
  // Shared vertices are repeated, so the stream can be changed one triangle at a time without
  // touching its neighbours.
  for (const int index : _mesh.triangles) stream.push_back(GetVertex(index));
  return stream;
}

}  // namespace lantern
