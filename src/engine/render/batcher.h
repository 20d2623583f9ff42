// Collects triangles in draw order and sends neighbours that are drawn alike in one call.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/render/drawable.h"
#include "engine/render/material.h"

namespace lantern {

class RenderTarget;

struct DrawVertex {
  Vector3 position;
  Vector2 uv;
  Color32 color = Color32::White();
};

// Nested masks. The stencil holds, for each pixel, how many masks are open there. A mask at `depth` draws
// itself with Push, its contents with Test at `depth` + 1, and itself again with Pop. Transparent pixels open
// nothing.
struct Stencil {
  enum class Mode : uint8_t { Off, Test, Push, PushHidden, Pop };

  Mode mode = Mode::Off;
  uint8_t depth = 0;  // the number of masks around what is drawn; for Pop the same as for its Push

  bool operator==(const Stencil&) const = default;
};

struct DrawState {
  const Material* material = nullptr;  // null draws as "UI/Default"
  // Each replaces the material's. Without any picture the vertex colour alone is drawn.
  Texture* texture = nullptr;
  Texture* alphaTexture = nullptr;
  const ShaderValues* values = nullptr;  // laid over all of the above
  Stencil stencil;
  std::optional<Rect> clip;  // in pixels of the target: see Batcher::ToTarget
  // What `values` come to, where the caller keeps that ahead of time; it spares a run of plain draws the
  // reading of their values.
  const ValuesSummary* summary = nullptr;
};

// One call holds one picture, one glyph texture and any untextured triangles. Nothing is allocated once the
// buffers have grown, and no face is culled.
class Batcher {
 public:
  Batcher();
  ~Batcher();

  // `tint` multiplies the vertex colours. Indices must be in range.
  void DrawTriangles(const DrawState& state, std::span<const DrawVertex> vertices,
                     std::span<const uint32_t> indices, const Matrix4x4& toWorld,
                     Color tint = Color::White());
  // Four vertices a quad, in order around it.
  void DrawQuads(const DrawState& state, std::span<const DrawVertex> vertices, const Matrix4x4& toWorld,
                 Color tint = Color::White());
  // One rectangle; dropped when it is off the target.
  void DrawRect(const DrawState& state, const Rect& rect, const Rect& uv, const Matrix4x4& toWorld,
                Color tint = Color::White());

  // The bounds, in pixels of the target, of a rectangle in some local space.
  Rect ToTarget(const Rect& local, const Matrix4x4& toWorld) const;
  bool IsOnTarget(const Rect& local, const Matrix4x4& toWorld) const;
  // The share of the target that a rectangle covers once clipped to it: 1 is the whole target.
  float CoverageOf(const Rect& local, const Matrix4x4& toWorld) const;

  // For the renderer: a pass on one target, seen through one camera.
  void Begin(RenderTarget& target, const Matrix4x4& worldToTarget, float saturation);
  void End();
  struct Counts {
    int batches = 0;
    int drawCalls = 0;  // GL calls, which the renderer profile may cut a batch into
  };
  // Since the last call.
  Counts TakeCounts();

 private:
  struct Pass;
  std::unique_ptr<Pass> _pass;
};

}  // namespace lantern
