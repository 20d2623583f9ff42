// Carries a graphic's mesh, material, tint and clipping to its canvas.
#pragma once

#include <optional>

#include "engine/render/batcher.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/mesh.h"

namespace lantern {

class CanvasRenderer final : public Component {
 public:
  // Copies what drawing needs of it.
  void SetMesh(const Mesh& mesh);
  std::span<const DrawVertex> Vertices() const { return _vertices; }
  void SetMaterial(Material* material, Texture* texture);
  Material* GetMaterial() const { return _material.Get(); }

  // The tint multiplies the colours of the mesh.
  Color GetColor() const { return _tint; }
  void SetColor(Color tint) { _tint = tint; }
  float GetAlpha() const { return _tint.a; }
  void SetAlpha(float alpha) { _tint.a = alpha; }
  // Linear, and in place of the fade that is running. On an inactive object, or without a duration, it ends
  // at once.
  void FadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb);

  bool IsCulled() const { return _culled; }
  void SetCulled(bool culled) { _culled = culled; }
  // In the space of the root canvas.
  const std::optional<Rect>& GetClipRect() const { return _clipRect; }
  void SetClipRect(std::optional<Rect> rect) { _clipRect = rect; }

  // Its place in the drawing order of its canvas; -1 while no canvas draws it.
  int GetDepth() const;

  // For the canvas. `alpha` is that of the groups above.
  void Draw(Batcher& batcher, const Matrix4x4& canvasToWorld, Stencil stencil, float alpha) const;

  // For the frame loop.
  static void StepFades();

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Fade {
    // The tint with the channels that take part set for that progress, from 0 to 1.
    Color Apply(Color tint, float progress) const;

    Color from, to;
    float elapsed, duration;
    bool ignoreTimeScale, useAlpha, useRgb;
  };

  // Returns whether the fade goes on.
  bool StepFade();

  std::vector<DrawVertex> _vertices;
  std::vector<uint32_t> _indices;
  Rect _bounds;
  Ref<Material> _material;
  Handle<Texture> _texture;
  Color _tint = Color::White();
  std::optional<Rect> _clipRect;
  std::optional<Fade> _fade;
  bool _isListedAsFading = false;
  bool _isFlat = true;
  bool _isTextured = false;
  bool _culled = false;
};

}  // namespace lantern
