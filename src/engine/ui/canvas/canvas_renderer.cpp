/*
 * Holds a graphic's triangles, material, tint and clip rectangle, and submits them to the batcher
 * when the canvas draws its items. SetMesh filters the geometry and measures the bounds by which
 * Draw skips what is off target. Fades run apart from drawing: FadeColor puts the renderer on a
 * shared list, and StepFades advances the tint of those listed until their fades end.
 */
#include "engine/ui/canvas/canvas_renderer.h"

#include <algorithm>
#include <limits>

#include <glm/common.hpp>

#include "engine/base/clock.h"
#include "engine/base/frame.h"
#include "engine/reflect/describe.h"
#include "engine/ui/canvas/canvas.h"

namespace lantern {
namespace {

constinit std::vector<Handle<CanvasRenderer>> fadingRenderers;

const FrameHook kStepFades(FramePhase::Tweens, &CanvasRenderer::StepFades);

const Kind& kRendererKind =
    Describe<CanvasRenderer, Component>("CanvasRenderer")
        .Derived("color", &CanvasRenderer::GetColor, &CanvasRenderer::SetColor)
        .Derived("alpha", &CanvasRenderer::GetAlpha, &CanvasRenderer::SetAlpha)
        .Derived("cull", &CanvasRenderer::IsCulled, &CanvasRenderer::SetCulled)
        .ReadOnly("hasRectClipping", [](CanvasRenderer& self) { return self.GetClipRect().has_value(); })
        .ReadOnly("depth", &CanvasRenderer::GetDepth)
        .ReadOnly("vertexCount", [](CanvasRenderer& self) { return self.Vertices().size(); })
        .Method("SetMesh", &CanvasRenderer::SetMesh);

}  // namespace

void CanvasRenderer::SetMesh(const Mesh& mesh) {
  _vertices.clear();
  _vertices.reserve(mesh.vertices.size());
  // Inverted limits let the first vertex set both corners. Without vertices they stay inverted,
  // but then no index survives either, and Draw returns before it reads the bounds.
  Vector2 min(std::numeric_limits<float>::max());
  Vector2 max = -min;
  _isFlat = true;
  for (const UiVertex& vertex : mesh.vertices) {
    _vertices.push_back({vertex.position, vertex.uv0, vertex.color});
    min = glm::min(min, Vector2(vertex.position));
    max = glm::max(max, Vector2(vertex.position));
    _isFlat &= vertex.position.z == 0;
  }
  _bounds = Rect::FromCorners(min, max);

  // The triangles of tags and spaces have no area, and are left out.
  _indices.clear();
  _indices.reserve(mesh.triangles.size());
  for (size_t i = 0; i + 3 <= mesh.triangles.size(); i += 3) {
    const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
    // The range check must come first, as the positions are looked up by these indices. Only equal
    // first and second corners mark a triangle as empty.
    if (std::max({a, b, c}) >= _vertices.size() || _vertices[a].position == _vertices[b].position) continue;
    _indices.insert(_indices.end(), {a, b, c});
  }
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture) {
  _material = material;
  _texture = texture;
  // Remembered apart from the handle, so that Draw can tell a texture that is gone, which skips
  // drawing, from none at all.
  _isTextured = texture != nullptr;
}

void CanvasRenderer::FadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                               bool useRgb) {
  if (!useAlpha && !useRgb) return;
  const Fade fade{_tint, target, 0, duration, ignoreTimeScale, useAlpha, useRgb};
  // Channels that take no part keep their present value in the end colour, so a fade that would
  // change nothing finishes here.
  const Color end = fade.Apply(_tint, 1);
  if (end == _tint || !(duration > 0) || !GetHolon()->IsActiveInTree()) {
    _fade.reset();
    _tint = end;
    return;
  }
  _fade = fade;
  // The flag keeps a renderer listed once when a new fade replaces a running one.
  if (!std::exchange(_isListedAsFading, true)) fadingRenderers.emplace_back(this);
}

Color CanvasRenderer::Fade::Apply(Color tint, float progress) const {
  const Color now = progress < 1 ? Lerp(from, to, progress) : to;
  const Color rgb = useRgb ? now : tint;
  return {rgb.r, rgb.g, rgb.b, useAlpha ? now.a : tint.a};
}

void CanvasRenderer::StepFades() {
  std::erase_if(fadingRenderers,
                [](const Handle<CanvasRenderer>& renderer) { return !renderer || !renderer->StepFade(); });
}

bool CanvasRenderer::StepFade() {
  if (_fade) {
    _fade->elapsed += _fade->ignoreTimeScale ? Clock::RealDelta() : Clock::Delta();
    // Starting from the current tint keeps a SetAlpha made during a colour-only fade. At 0.25 s of
    // 0.5 s, an alpha going from 1 to 0 is 0.5.
    _tint = _fade->Apply(_tint, _fade->elapsed / _fade->duration);
    if (_fade->elapsed >= _fade->duration) _fade.reset();
  }
  // If FadeColor ended the fade at once, the entry is still listed; this step then clears the flag
  // and has it dropped.
  return _isListedAsFading = _fade.has_value();
}

int CanvasRenderer::GetDepth() const {
  const Canvas* canvas = Canvas::FindFor(*GetTransform());
  if (!canvas) return -1;
  const std::span<const CanvasContent::Item> items = canvas->GetSortingCanvas()->Items();
  // A mask's renderer is listed twice, and the first place counts. Popping items take up places
  // too.
  const auto found = std::ranges::find(items, this, [](const auto& item) { return item.renderer.Get(); });
  return found != items.end() ? static_cast<int>(found - items.begin()) : -1;
}

void CanvasRenderer::Draw(Batcher& batcher, const Matrix4x4& canvasToWorld, Stencil stencil,
                          float alpha) const {
  const Color tint{_tint.r, _tint.g, _tint.b, _tint.a * alpha};
  const bool textureIsGone = _isTextured && !_texture;
  if (_culled || _indices.empty() || !(tint.a > 0) || textureIsGone) return;
  const Matrix4x4& toWorld = GetTransform()->GetLocalToWorld();
  // The bounds cover only x and y of the unskewed mesh, so depth or skew rules out the off-target
  // test.
  const bool boundsHold = _isFlat && !(_material && _material->Values().skew);
  if (boundsHold && !batcher.IsOnTarget(_bounds, toWorld)) return;

  DrawState state{_material.Get(), _texture.Get(), nullptr, nullptr, stencil};
  // The clip rectangle is in root canvas space and needs that matrix, while the vertices use the
  // object's own.
  if (_clipRect) state.clip = batcher.ToTarget(*_clipRect, canvasToWorld);
  batcher.DrawTriangles(state, _vertices, _indices, toWorld, tint);
}

void CanvasRenderer::OnEnable() { CanvasContent::InvalidateAll(); }

void CanvasRenderer::OnDisable() { CanvasContent::InvalidateAll(); }

}  // namespace lantern
