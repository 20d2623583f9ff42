// Holds a graphic's mesh while the graphic and its effects build it.
#pragma once

#include <span>

#include "engine/ui/graphics/mesh.h"

namespace lantern {

class MeshBuilder {
 public:
  MeshBuilder() = default;
  explicit MeshBuilder(Mesh mesh) : _mesh(std::move(mesh)) {}

  void Clear() { _mesh.Clear(); }
  int GetVertexCount() const { return static_cast<int>(_mesh.vertices.size()); }
  int GetIndexCount() const { return static_cast<int>(_mesh.triangles.size()); }

  // These two throw for a bad index.
  UiVertex GetVertex(int index) const;
  void SetVertex(int index, const UiVertex& vertex);

  void AddVertex(const UiVertex& vertex) { _mesh.vertices.push_back(vertex); }
  void AddTriangle(int a, int b, int c);
  // As the triangles 0, 1, 2 and 2, 3, 0.
  void AddQuad(const UiQuad& quad);
  void AddRect(const Rect& rect, const Rect& uv, Color32 color);

  // Three vertices for each triangle, so six for each quad.
  std::vector<UiVertex> GetTriangleStream() const;

  Mesh& GetMesh() { return _mesh; }

 private:
  Mesh _mesh;
};

}  // namespace lantern
