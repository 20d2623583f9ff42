// Effects that put coloured copies of a graphic's mesh behind it.
#pragma once

#include "engine/ui/graphics/mesh_effect.h"

namespace lantern {

// One copy, moved by the distance.
class Shadow : public MeshEffect {
 public:
  Color GetEffectColor() const { return _effectColor; }
  void SetEffectColor(Color color) { Change(_effectColor, color); }
  Vector2 GetEffectDistance() const { return _effectDistance; }
  void SetEffectDistance(Vector2 distance) { Change(_effectDistance, distance); }
  // Whether a copy's alpha is multiplied by that of its vertex.
  bool GetUseGraphicAlpha() const { return _useGraphicAlpha; }
  void SetUseGraphicAlpha(bool use) { Change(_useGraphicAlpha, use); }

  void ModifyMesh(MeshBuilder& builder) override;

 protected:
  void PutCopiesBehind(Mesh& mesh, std::span<const Vector2> offsets) const;

 private:
  template <class T>
  void Change(T& field, T value) {
    if (std::exchange(field, value) != value) SetVerticesDirty();
  }

  Color _effectColor{0, 0, 0, 0.5f};
  Vector2 _effectDistance{1, -1};
  bool _useGraphicAlpha = true;
};

// Four copies, one on each diagonal.
class Outline : public Shadow {
 public:
  void ModifyMesh(MeshBuilder& builder) override;
};

}  // namespace lantern
