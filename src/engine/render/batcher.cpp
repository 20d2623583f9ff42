/*
 * Turns draws into device-space vertices and gathers them, in draw order, into one open batch. A
 * draw is placed first; then Append resolves its state, lets Admit decide whether the open batch
 * can take it or must be flushed, and writes the vertices. Indices are added only where the quad
 * pattern does not serve. Pass holds what these steps share: the matrices, the batch, the counts
 * and the last plain state, which lets a run of like draws skip the resolving. Draws belong
 * between Begin and End, since End sends whatever is still open.
 */
#include "engine/render/batcher.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/batch.h"
#include "engine/render/render_target.h"

namespace lantern {
namespace {

// At namespace scope because GetSettings stores the addresses of these two in a batch that is sent
// later.
const Matrix4x4 kIdentity;
const Vector4 kNoOffset;

// The part of a matrix that places a point on the target.
struct Placement {
  // Multiplies the two matrices once, so that Of needs only a few multiplications a vertex. Both
  // are taken as affine: their bottom rows are not read. The skew adds a share of the x axis to
  // the y axis, so with a skew of 0.2 a point at height 10 moves 2 local units along x.
  Placement(const Matrix4x4& outer, const Matrix4x4& inner, float skew = 0) {
    const auto project = [&](const Vector4& column) {
      return Vector2(outer[0]) * column.x + Vector2(outer[1]) * column.y + Vector2(outer[2]) * column.z;
    };
    x = project(inner[0]);
    y = project(inner[1]) + x * skew;
    z = project(inner[2]);
    origin = project(inner[3]) + Vector2(outer[3]);
  }

  Vector2 Of(Vector3 point) const { return origin + x * point.x + y * point.y + z * point.z; }

  // Adding the absolute reach of both axes gives the box without a look at the four corners,
  // whichever way the axes point. After a quarter turn, x = (0, 1) and y = (-1, 0), a rectangle of
  // 4 by 2 gets half = (1, 2), so its box is 2 wide and 4 high. With slanted axes the box is
  // larger than the shape in it.
  Rect BoundsOf(const Rect& rect) const {
    const Vector2 center = Of({rect.Center(), 0});
    const Vector2 half = Vector2(std::abs(x.x * rect.width) + std::abs(y.x * rect.height),
                                 std::abs(x.y * rect.width) + std::abs(y.y * rect.height)) /
                         2.0f;
    return Rect::FromCorners(center - half, center + half);
  }

  Vector2 x, y, z, origin;
};

// A DrawState with the renderer's values laid over the material's.
class ResolvedState {
 public:
  explicit ResolvedState(const DrawState& state)
      : _state(state), _material(state.material ? &state.material->Values() : nullptr) {}

  float GetSkew() const { return Read(&ShaderValues::skew, 0.0f); }
  float GetAlpha() const { return Read(&ShaderValues::alpha, 1.0f); }

  Color FindColor() const {
    const Color* color = Find(&ShaderValues::color);
    return color ? *color : Color::White();
  }

  Color ApplyTint(Color tint) const {
    if (const Color* color = Find(&ShaderValues::color)) tint = tint * *color;
    tint.a *= GetAlpha();
    return tint;
  }

  // The white texture counts as no picture, so its triangles leave the picture slot of the batch
  // free for another texture.
  Texture* GetPicture() const {
    Texture* picture = Choose(&ShaderValues::mainTexture, _state.texture);
    return picture && !picture->IsWhite() ? picture : nullptr;
  }

  // The result points into the state's values and the material and copies neither, so what it
  // points at has to stay in place until the batch is sent.
  BatchSettings GetSettings(Texture* picture) const {
    Texture* alpha = Choose(&ShaderValues::alphaTexture, _state.alphaTexture);
    const Shader* shader = _state.material ? _state.material->GetShader() : nullptr;
    BatchSettings settings{.shader = shader ? &shader->GetSource() : &ShaderSource::Default(),
                           .alphaTexture = picture ? picture->ResolveAlpha(alpha) : alpha,
                           .premultiplied = picture && picture->IsPremultiplied(),
                           .stencil = _state.stencil,
                           .materialUniforms = WithUniforms(_material),
                           .overrideUniforms = WithUniforms(_state.values)};
    const Matrix4x4* matrix = Find(&ShaderValues::colorMatrix);
    const Vector4* offset = Find(&ShaderValues::colorOffset);
    // A matrix and an offset that change nothing stay null, which makes the settings equal to
    // those of a draw that has neither. If one of them has an effect, the other is filled in too,
    // so the two are set together or not at all.
    if ((matrix && *matrix != kIdentity) || (offset && *offset != kNoOffset)) {
      settings.colorMatrix = matrix ? matrix : &kIdentity;
      settings.colorOffset = offset ? offset : &kNoOffset;
    }
    return settings;
  }

 private:
  static const ShaderValues* WithUniforms(const ShaderValues* values) {
    return values && !values->uniforms.empty() ? values : nullptr;
  }

  // The state's values win field by field: values that hold only a colour still leave the skew to
  // the material. Null means that neither set has the field.
  template <class T>
  const T* Find(std::optional<T> ShaderValues::*field) const {
    if (_state.values && _state.values->*field) return &*(_state.values->*field);
    return _material && _material->*field ? &*(_material->*field) : nullptr;
  }

  template <class T>
  T Read(std::optional<T> ShaderValues::*field, T fallback) const {
    const T* value = Find(field);
    return value ? *value : fallback;
  }

  // Textures have three layers where the other fields have two: the values' own comes first, then
  // the one given in the state, and the material's only when the state gives none.
  Texture* Choose(Ref<Texture> ShaderValues::*field, Texture* given) const {
    if (Texture* own = _state.values ? (_state.values->*field).Get() : nullptr) return own;
    return given || !_material ? given : (_material->*field).Get();
  }

  // A reference, so this object must not outlive the state it was made from.
  const DrawState& _state;
  const ShaderValues* _material;
};

// The first pixel whose centre lies at or beyond an edge.
int PixelFrom(float edge, int limit) { return Clamp(Saturate(std::ceil(edge - 0.5f)), 0, limit); }

}  // namespace

struct Batcher::Pass {
  // In device coordinates, as x, y, width and height: both axes run from -1 to 1.
  static constexpr Rect kWholeTarget{-1, -1, 2, 2};

  // Adds the vertices to a batch that can take them, and gives the index of the first. Gives nothing when
  // they are clipped away.
  std::optional<uint32_t> Append(const DrawState& state, std::span<const DrawVertex> vertices,
                                 const Placement& placement, Color tint);
  void AppendQuads(const DrawState& state, std::span<const DrawVertex> vertices, const Placement& placement,
                   Color tint);
  VertexSource Admit(const BatchSettings& settings, Texture* texture);
  void Flush();

  // Comes before Append, which takes the finished placement. For a state that repeats the last
  // one, the kept skew spares resolving it here as well.
  Placement Place(const DrawState& state, const Matrix4x4& toWorld) const {
    return {worldToDevice, toWorld, SharesLastState(state) ? last.skew : ResolvedState(state).GetSkew()};
  }

  // What the last state came to, kept while the batch goes on: a crowd of sprites of one sheet draws part
  // after part in states that differ only in which renderer's values, of the same textures, they carry.
  struct LastState {
    const Material* material = nullptr;
    Texture* texture = nullptr;
    Texture* alphaTexture = nullptr;
    ObjectId ownPicture, ownAlpha;
    Stencil stencil;

    VertexSource source{};
    float skew = 0;
    Color color = Color::White();
    float alpha = 1;
  };

  static ValuesSummary SummaryOf(const DrawState& state) {
    if (state.summary) return *state.summary;
    return state.values ? ValuesSummary::Of(*state.values) : ValuesSummary();
  }

  // Only the values' textures may differ between states that share the last one's resolution; everything
  // else of theirs would change the result.
  bool SharesLastState(const DrawState& state) const {
    // A clipped state always takes the long way through Append, because its scissor box is worked
    // out there.
    if (!hasLast || state.clip) return false;
    const ValuesSummary summary = SummaryOf(state);
    return summary.plain && state.material == last.material && state.texture == last.texture &&
           state.alphaTexture == last.alphaTexture && summary.ownPicture == last.ownPicture &&
           summary.ownAlpha == last.ownAlpha && state.stencil == last.stencil;
  }

  RenderTarget* target = nullptr;
  Matrix4x4 worldToTarget;
  Matrix4x4 worldToDevice;
  float saturation = 1;
  bool usesStencil = false;
  Counts counts;
  Batch batch;
  BatchSender sender;
  // Set by an Append of a plain state, and cleared whenever the batch is sent or the pass begins.
  bool hasLast = false;
  LastState last;
};

std::optional<uint32_t> Batcher::Pass::Append(const DrawState& state, std::span<const DrawVertex> vertices,
                                              const Placement& placement, Color tint) {
  VertexSource source{};
  if (SharesLastState(state)) {
    // The batch took this state last, and has not been sent since.
    source = last.source;
    tint = tint * last.color;
    tint.a *= last.alpha;
  } else {
    const ResolvedState resolved(state);
    Texture* texture = resolved.GetPicture();
    BatchSettings settings = resolved.GetSettings(texture);
    if (const auto& clip = state.clip) {
      const int width = target->GetWidth(), height = target->GetHeight();
      // Right and top are exclusive. A clip from 2.5 to 4.5 gives 2 and 4, so pixels 2 and 3; a
      // neighbour that starts at 4.5 begins at pixel 4, and the two share none.
      const BatchSettings::Scissor box{PixelFrom(clip->x, width), PixelFrom(clip->y, height),
                                       PixelFrom(clip->Max().x, width), PixelFrom(clip->Max().y, height)};
      // Leaves before Admit, so that a draw without a single pixel does not break up the open
      // batch.
      if (box.right <= box.left || box.top <= box.bottom) return std::nullopt;
      settings.scissor = box;
    }
    // Admit may flush, which empties the batch and clears hasLast. The last state is therefore
    // recorded after it, and the index of the first vertex is read later still.
    source = Admit(settings, texture);
    const ValuesSummary summary = SummaryOf(state);
    hasLast = summary.plain && !state.clip;
    if (hasLast) {
      // The colour and the alpha are kept without the caller's tint, which can differ from draw to
      // draw within a run.
      last = {.material = state.material,
              .texture = state.texture,
              .alphaTexture = state.alphaTexture,
              .ownPicture = summary.ownPicture,
              .ownAlpha = summary.ownAlpha,
              .stencil = state.stencil,
              .source = source,
              .skew = resolved.GetSkew(),
              .color = resolved.FindColor(),
              .alpha = resolved.GetAlpha()};
    }
    tint = resolved.ApplyTint(tint);
  }
  const bool tints = tint != Color::White();
  if (batch.vertices.empty()) batch.vertices = RenderQueue::BeginStream<GpuVertex>();
  // Read before Extend makes room, or it would be the end of the new vertices and not their start.
  const auto first = static_cast<uint32_t>(batch.vertices.size());
  GpuVertex* out = RenderQueue::Extend(batch.vertices, vertices.size());
  // Neighbouring vertices nearly always share their colour.
  Color32 given = Color32::White();
  // The loop works out a colour only when it changes, and it starts from white. So this must
  // already be white under the tint, or leading white vertices would come out untinted.
  Color32 tinted = tints ? Color32::From(tint) : given;
  for (const DrawVertex& vertex : vertices) {
    if (vertex.color != given) {
      given = vertex.color;
      tinted = tints ? Color32::From(given.ToColor() * tint) : given;
    }
    // Judged after the tint, and gathered over the whole batch: an opaque vertex under a tint with
    // an alpha of 0.5 ends at 128 and marks the batch as translucent.
    batch.hasTranslucentVertex |= tinted.a != 255;
    batch.hasTintedVertex |= tinted != Color32::White();
    *out++ = {placement.Of(vertex.position), vertex.uv, tinted, source};
  }
  return first;
}

void Batcher::Pass::AppendQuads(const DrawState& state, std::span<const DrawVertex> vertices,
                                const Placement& placement, Color tint) {
  // Vertices after the last whole quad would draw nothing.
  vertices = vertices.first(vertices.size() / 4 * 4);
  // The cut above also keeps the vertex count of a batch in the pattern a multiple of four, on
  // which IndexCount relies: 10 vertices become 8, which make 12 indices.
  if (vertices.empty()) return;
  const std::optional<uint32_t> first = Append(state, vertices, placement, tint);
  if (!first || batch.onlyQuads) return;
  // Only a batch that has left the pattern needs these. A quad that starts at vertex 8 becomes 8,
  // 9, 10 and 10, 11, 8.
  for (uint32_t at = *first; at + 4 <= batch.vertices.size(); at += 4) {
    for (uint32_t corner : {0, 1, 2, 2, 3, 0}) batch.indices.push_back(at + corner);
  }
}

// Makes sure that the open batch can take the draw, sending it first if not, and tells the
// vertices which texture to read. Coverage textures and pictures have a slot each, so text and
// sprites can share a call; a second picture cannot join.
VertexSource Batcher::Pass::Admit(const BatchSettings& settings, Texture* texture) {
  const bool isGlyphs = texture && texture->IsCoverage();
  Texture*& slot = isGlyphs ? batch.glyphs : batch.picture;
  // An empty batch never fits, so the settings left over from one already sent are not compared,
  // and the first draw always brings its own.
  const bool fits = !batch.vertices.empty() && (!texture || !slot || slot == texture) &&
                    settings.CanShareCallWith(batch.settings);
  if (!fits) {
    Flush();
    batch.settings = settings;
  }
  if (!texture) {
    batch.hasUntextured = true;
    return VertexSource::Nothing;
  }
  // The slot refers to the member of the batch, which Flush has set to null if the draw did not
  // fit, so this fills either a free slot or one that already holds the same texture.
  slot = texture;
  return isGlyphs ? VertexSource::Glyphs : VertexSource::Picture;
}

void Batcher::Pass::Flush() {
  // The remembered state promises that the open batch has already admitted it, and that ends here.
  hasLast = false;
  if (batch.IndexCount()) {
    // The exchange lets PrepareStencil run once a pass, just before the first batch that uses the
    // stencil; a pass without masks does without it.
    if (batch.settings.stencil.mode != Stencil::Mode::Off && !std::exchange(usesStencil, true)) {
      target->PrepareStencil();
    }
    const int calls = sender.Send(batch, saturation);
    counts.drawCalls += calls;
    // A batch for which the sender made no call is not counted.
    counts.batches += calls > 0;
  }
  batch.vertices = {};
  // An empty batch is back in the pattern until DrawTriangles adds to it. Clearing the indices
  // keeps their memory for the next batch.
  batch.onlyQuads = true;
  batch.indices.clear();
  batch.picture = batch.glyphs = nullptr;
  batch.hasUntextured = batch.hasTranslucentVertex = batch.hasTintedVertex = false;
}

Batcher::Batcher() : _pass(std::make_unique<Pass>()) {}

Batcher::~Batcher() = default;

void Batcher::DrawTriangles(const DrawState& state, std::span<const DrawVertex> vertices,
                            std::span<const uint32_t> indices, const Matrix4x4& toWorld, Color tint) {
  if (indices.size() < 3) return;
  // Append must come first, as it may send the old batch. The index it returns is also the number
  // of vertices that were there before, so SpellOutQuads covers just the earlier quads. The
  // caller's indices count from its own vertices: with *first at 8, index 2 becomes 10. Indices
  // beyond the last whole triangle are left out.
  const std::optional<uint32_t> first = _pass->Append(state, vertices, _pass->Place(state, toWorld), tint);
  if (!first) return;
  Batch& batch = _pass->batch;
  batch.SpellOutQuads(*first);
  for (uint32_t index : indices.first(indices.size() / 3 * 3)) batch.indices.push_back(*first + index);
}

void Batcher::DrawQuads(const DrawState& state, std::span<const DrawVertex> vertices,
                        const Matrix4x4& toWorld, Color tint) {
  _pass->AppendQuads(state, vertices, _pass->Place(state, toWorld), tint);
}

void Batcher::DrawRect(const DrawState& state, const Rect& rect, const Rect& uv, const Matrix4x4& toWorld,
                       Color tint) {
  const Placement placement = _pass->Place(state, toWorld);
  // The test uses the box around the placed rectangle, skew included, so a slanted one that only
  // just misses the target may still be drawn.
  if (!placement.BoundsOf(rect).Overlaps(Pass::kWholeTarget)) return;
  const Vector2 low = rect.Min(), high = rect.Max();
  const std::array<DrawVertex, 4> corners{{{{low, 0}, uv.Min()},
                                           {{low.x, high.y, 0}, {uv.x, uv.Max().y}},
                                           {{high, 0}, uv.Max()},
                                           {{high.x, low.y, 0}, {uv.Max().x, uv.y}}}};
  _pass->AppendQuads(state, corners, placement, tint);
}

// Gives the space that the clip of a DrawState is in. No state is passed, so a skew is not
// counted.
Rect Batcher::ToTarget(const Rect& local, const Matrix4x4& toWorld) const {
  return Placement(_pass->worldToTarget, toWorld).BoundsOf(local);
}

bool Batcher::IsOnTarget(const Rect& local, const Matrix4x4& toWorld) const {
  return Placement(_pass->worldToDevice, toWorld).BoundsOf(local).Overlaps(Pass::kWholeTarget);
}

float Batcher::CoverageOf(const Rect& local, const Matrix4x4& toWorld) const {
  const Rect bounds = Placement(_pass->worldToDevice, toWorld).BoundsOf(local);
  const Rect& whole = Pass::kWholeTarget;
  const float width = std::min(bounds.Max().x, whole.Max().x) - std::max(bounds.x, whole.x);
  const float height = std::min(bounds.Max().y, whole.Max().y) - std::max(bounds.y, whole.y);
  // Both sides are tested because two negative ones would multiply to a positive share. Bounds
  // from 0 to 3 across and -1 to 1 up are cut to 1 by 2, which is 2 / 4 = 0.5. For a turned
  // rectangle this is the share of its box.
  return width > 0 && height > 0 ? width * height / (whole.width * whole.height) : 0;
}

// Expects the pass before to have been ended: triangles still in the batch would go to the new
// target. The counts run on across passes until TakeCounts.
void Batcher::Begin(RenderTarget& target, const Matrix4x4& worldToTarget, float saturation) {
  Matrix4x4 targetToDevice;
  // Maps pixels to device coordinates: at a width of 800, pixel 0 lands on -1, 400 on 0 and 800 on
  // 1.
  targetToDevice[0].x = 2.0f / target.GetWidth();
  targetToDevice[1].y = 2.0f / target.GetHeight();
  targetToDevice[3] = {-1, -1, 0, 1};

  _pass->target = &target;
  _pass->worldToTarget = worldToTarget;
  _pass->worldToDevice = targetToDevice * worldToTarget;
  _pass->saturation = saturation;
  _pass->usesStencil = false;
  _pass->hasLast = false;
  target.Bind();
}

// The last batch enters the counts only here, so TakeCounts belongs after it.
void Batcher::End() { _pass->Flush(); }

Batcher::Counts Batcher::TakeCounts() { return std::exchange(_pass->counts, {}); }

}  // namespace lantern
