#include "engine/render/batch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <GLES3/gl3.h>

#include "engine/render/render_queue.h"
#include "engine/render/renderer_profile.h"

namespace lantern {
namespace {

template <class T>
bool SameValue(const T* first, const T* second) {
  return first == second || (first && second && *first == *second);
}

bool WritesStencil(Stencil stencil) {
  return stencil.mode != Stencil::Mode::Off && stencil.mode != Stencil::Mode::Test;
}

int FeaturesOf(const Batch& batch, float saturation) {
  const BatchSettings& settings = batch.settings;
  return (batch.picture ? Program::kPicture : 0) | (batch.glyphs ? Program::kGlyphs : 0) |
         (batch.hasUntextured ? Program::kUntextured : 0) |
         (settings.alphaTexture ? Program::kAlphaTexture : 0) |
         (settings.premultiplied ? Program::kPremultiplied : 0) |
         (settings.colorMatrix ? Program::kColorMatrix : 0) | (saturation != 1 ? Program::kSaturation : 0) |
         (WritesStencil(settings.stencil) ? Program::kDiscardsTransparent : 0) |
         (batch.hasTintedVertex ? Program::kTinted : 0);
}

// Backgrounds and map tiles are the largest things on screen, and much cheaper in software without blending.
bool IsOpaque(const Batch& batch) {
  const BatchSettings& settings = batch.settings;
  return settings.shader->look == ShaderSource::Default().look && !batch.hasTranslucentVertex &&
         !batch.glyphs && !settings.alphaTexture && !settings.colorMatrix &&
         (!batch.picture || batch.picture->IsOpaque());
}

constexpr std::array<uint32_t, 6> kQuadCorners{0, 1, 2, 2, 3, 0};

// Indices of a batch's own are 16-bit wherever its vertices allow, which halves what a graphics processor
// reads of them. A mesh past that keeps 32-bit ones, which OpenGL ES 3 always offers: a triangle may join any
// vertex of its mesh, so no cut between calls would do. The index 65,535 stays unused: it restarts primitives
// wherever that is switched on.
constexpr size_t kMostVerticesForShortIndices = 65535;

bool HasShortIndices(const Batch& batch) { return batch.vertices.size() <= kMostVerticesForShortIndices; }

// Where the profile cuts quads to the target, it does so where that changes nothing drawn: quads along the
// axes with texture coordinates that follow them evenly and one colour, whose corners move to the edge with
// their coordinates. Quads wholly outside shrink to nothing on the edge.
class QuadsCutToTarget {
 public:
  explicit QuadsCutToTarget(RenderQueue::Streamed<GpuVertex> vertices) : _vertices(vertices) {}
  size_t size() const { return _vertices.size(); }

  std::span<const GpuVertex> Get() const {
    const std::span<GpuVertex> vertices = _vertices.GetToChange();
    for (size_t at = 0; at + 4 <= vertices.size(); at += 4) Cut(vertices.subspan(at, 4));
    return vertices;
  }

 private:
  static void Cut(std::span<GpuVertex> quad) {
    const auto [lowX, highX] = std::ranges::minmax(quad, {}, [](const GpuVertex& v) { return v.position.x; });
    const auto [lowY, highY] = std::ranges::minmax(quad, {}, [](const GpuVertex& v) { return v.position.y; });
    if (lowX.position.x >= -1 && highX.position.x <= 1 && lowY.position.y >= -1 && highY.position.y <= 1)
      return;
    // For each corner, the one next to it that shares its y; the other one next to it shares its x.
    std::array<int, 4> alongX;
    if (SameX(quad[0], quad[1]) && SameX(quad[2], quad[3]) && SameY(quad[1], quad[2]) &&
        SameY(quad[3], quad[0])) {
      alongX = {3, 2, 1, 0};
    } else if (SameY(quad[0], quad[1]) && SameY(quad[2], quad[3]) && SameX(quad[1], quad[2]) &&
               SameX(quad[3], quad[0])) {
      alongX = {1, 0, 3, 2};
    } else {
      return;
    }
    if (!IsEvenlyMapped(quad) || !HasOneColor(quad)) return;
    for (int axis = 0; axis < 2; ++axis) {
      const std::array<GpuVertex, 4> before{quad[0], quad[1], quad[2], quad[3]};
      for (int corner = 0; corner < 4; ++corner) {
        const GpuVertex& from = before[corner];
        const GpuVertex& to = before[axis == 0 ? alongX[corner] : AlongY(alongX, corner)];
        const float value = from.position[axis], clamped = std::clamp(value, -1.0f, 1.0f);
        if (value == clamped) continue;
        const float length = to.position[axis] - value;
        const float share = length != 0 ? std::clamp((clamped - value) / length, 0.0f, 1.0f) : 0.0f;
        quad[corner].position[axis] = clamped;
        quad[corner].uv = from.uv + (to.uv - from.uv) * share;
      }
    }
  }

  static int AlongY(const std::array<int, 4>& alongX, int corner) {
    const int next = (corner + 1) % 4;
    return alongX[corner] == next ? (corner + 3) % 4 : next;
  }
  static bool IsEvenlyMapped(std::span<const GpuVertex> quad) {
    const Vector2 across = quad[0].uv - quad[1].uv, back = quad[3].uv - quad[2].uv;
    return std::abs(across.x - back.x) <= 1e-6f && std::abs(across.y - back.y) <= 1e-6f;
  }
  static bool HasOneColor(std::span<const GpuVertex> quad) {
    return std::ranges::all_of(quad, [&](const GpuVertex& v) { return v.color == quad[0].color; });
  }
  static bool SameX(const GpuVertex& a, const GpuVertex& b) { return a.position.x == b.position.x; }
  static bool SameY(const GpuVertex& a, const GpuVertex& b) { return a.position.y == b.position.y; }

  RenderQueue::Streamed<GpuVertex> _vertices;
};

// How much storage a buffer needs for `size`, at most `most`, or 0 when what it has will do. It only grows:
// storage made anew for each call of another size costs the driver fresh memory, page by page.
size_t GrowFor(size_t size, size_t& capacity, size_t most = std::numeric_limits<size_t>::max()) {
  const size_t grown = size > capacity ? std::clamp(2 * capacity, size, std::max(size, most)) : 0;
  capacity = std::max(capacity, grown);
  return grown;
}

// Writes over the start of the bound buffer, growing its storage when the data does not fit. `Data` is
// anything whose Get gives a span on the render thread.
template <class Data>
void Fill(GLenum target, const Data& data, size_t& capacity) {
  const size_t grown = GrowFor(data.size() * sizeof(data.Get()[0]), capacity);
  RenderQueue::Record([target, grown, data] {
    const auto values = data.Get();
    if (grown) glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(values.size_bytes()), values.data());
  });
}

// A copy of the main thread's indices, made as they are recorded.
struct CopiedIndices {
  explicit CopiedIndices(std::span<const uint32_t> indices) : copy(RenderQueue::Copy(indices)) {}
  size_t size() const { return copy.size(); }
  std::span<const uint32_t> Get() const { return copy; }
  std::span<const uint32_t> copy;
};

// The same, narrowed to 16 bits, for indices that all fit.
struct NarrowedIndices {
  explicit NarrowedIndices(std::span<const uint32_t> indices)
      : narrowed(RenderQueue::BeginStream<uint16_t>()) {
    uint16_t* out = RenderQueue::Extend(narrowed, indices.size());
    for (uint32_t index : indices) *out++ = static_cast<uint16_t>(index);
  }
  size_t size() const { return narrowed.size(); }
  std::span<const uint16_t> Get() const { return narrowed.Get(); }
  RenderQueue::Streamed<uint16_t> narrowed;
};

// Records the calls of a batch of quads, from the shared pattern of indices. Past the vertices that the
// pattern reaches, the vertex attributes point at the first vertex of the next span, and back at the start
// once the batch is drawn.
int DrawFromQuadPattern(int quads, const RendererProfile& profile) {
  RenderQueue::Record([quads, perCall = profile.QuadsPerCall(), perSpan = profile.QuadsPerSpan()] {
    for (int span = 0; span < quads; span += perSpan) {
      if (span > 0) GpuVertex::Declare(static_cast<size_t>(span) * 4);
      const int end = std::min(quads, span + perSpan);
      for (int first = span; first < end; first += perCall) {
        glDrawElements(
            GL_TRIANGLES, std::min(perCall, end - first) * 6, GL_UNSIGNED_SHORT,
            reinterpret_cast<const void*>((first - span) * kQuadCorners.size() * sizeof(GLushort)));
      }
    }
    if (quads > perSpan) GpuVertex::Declare();
  });
  return profile.DrawCallsForQuads(quads);
}

// Records the calls of a batch of its own `count` indices.
int DrawFromOwnIndices(int count, bool areShort, const RendererProfile& profile) {
  const GLenum type = areShort ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  const size_t size = areShort ? sizeof(GLushort) : sizeof(GLuint);
  RenderQueue::Record([count, perCall = profile.IndicesPerCall(count), type, size] {
    for (GLsizei first = 0; first < count; first += perCall) {
      glDrawElements(GL_TRIANGLES, std::min(perCall, count - first), type,
                     reinterpret_cast<const void*>(first * size));
    }
  });
  return profile.DrawCallsForIndices(count);
}

void SetEnabled(GLenum capability, bool enabled) { enabled ? glEnable(capability) : glDisable(capability); }

void ApplyBlending(const Batch& batch) {
  const GLenum below = batch.settings.shader->blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
  RenderQueue::Record([blends = !IsOpaque(batch), below] {
    SetEnabled(GL_BLEND, blends);
    glBlendFuncSeparate(GL_SRC_ALPHA, below, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  });
}

void ApplyStencil(Stencil stencil) {
  RenderQueue::Record([stencil] {
    const bool pops = stencil.mode == Stencil::Mode::Pop;
    const GLboolean shows = !pops && stencil.mode != Stencil::Mode::PushHidden;
    glColorMask(shows, shows, shows, shows);
    SetEnabled(GL_STENCIL_TEST, stencil.mode != Stencil::Mode::Off);
    glStencilFunc(GL_EQUAL, stencil.depth + (pops ? 1 : 0), 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, pops ? GL_DECR : WritesStencil(stencil) ? GL_INCR : GL_KEEP);
  });
}

void ApplyScissor(const std::optional<BatchSettings::Scissor>& box) {
  RenderQueue::Record([box] {
    SetEnabled(GL_SCISSOR_TEST, box.has_value());
    if (box) glScissor(box->left, box->bottom, box->right - box->left, box->top - box->bottom);
  });
}

void BindTexture(Program::TextureUnit unit, Texture* texture) {
  if (!texture) return;
  RenderQueue::Record([unit] { glActiveTexture(GL_TEXTURE0 + unit); });
  texture->Bind();
}

}  // namespace

bool BatchSettings::CanShareCallWith(const BatchSettings& other) const {
  return shader->look == other.shader->look && alphaTexture == other.alphaTexture &&
         premultiplied == other.premultiplied && stencil == other.stencil && scissor == other.scissor &&
         SameValue(colorMatrix, other.colorMatrix) && SameValue(colorOffset, other.colorOffset) &&
         materialUniforms == other.materialUniforms && overrideUniforms == other.overrideUniforms;
}

int BatchSender::Send(const Batch& batch, float saturation) {
  const auto count = static_cast<GLsizei>(batch.IndexCount());
  if (count == 0) return 0;
  const BatchSettings& settings = batch.settings;
  const Program& program = GetProgram(*settings.shader, FeaturesOf(batch, saturation));
  if (!program.Use()) return 0;
  if (settings.colorMatrix) program.SetColorMatrix(*settings.colorMatrix, *settings.colorOffset);
  program.SetSaturation(saturation);
  program.SetOwnUniforms(settings.materialUniforms, settings.overrideUniforms);

  BindTexture(Program::kPictureUnit, batch.picture);
  BindTexture(Program::kGlyphUnit, batch.glyphs);
  BindTexture(Program::kAlphaUnit, settings.alphaTexture);
  ApplyBlending(batch);
  ApplyStencil(settings.stencil);
  ApplyScissor(settings.scissor);
  Upload(batch);
  const RendererProfile& profile = RendererProfile::Current();
  if (batch.onlyQuads) return DrawFromQuadPattern(static_cast<int>(batch.vertices.size() / 4), profile);
  return DrawFromOwnIndices(count, HasShortIndices(batch), profile);
}

const Program& BatchSender::GetProgram(const ShaderSource& shader, int features) {
  const uint64_t key = static_cast<uint64_t>(shader.look) << 32 | features;
  return _programs.try_emplace(key, shader, features).first->second;
}

void BatchSender::Upload(const Batch& batch) {
  const bool isNew = !_layout;
  if (isNew) {
    _layout = GlObject(GlObject::Type::VertexArray);
    _vertices = GlObject(GlObject::Type::Buffer);
    _indices = GlObject(GlObject::Type::Buffer);
    _quadIndices = GlObject(GlObject::Type::Buffer);
    _vertexCapacity = _indexCapacity = _quadCapacity = 0;
  }
  constexpr auto kPatternQuads = static_cast<size_t>(RendererProfile::kQuadsPerIndexBuffer);
  const size_t quads = batch.onlyQuads ? std::min(batch.vertices.size() / 4, kPatternQuads) : 0;
  const size_t grownQuads = GrowFor(quads, _quadCapacity, kPatternQuads);
  RenderQueue::Record([isNew, grownQuads, onlyQuads = batch.onlyQuads, layout = _layout.GetId(),
                       vertices = _vertices.GetId(),
                       indices = (batch.onlyQuads ? _quadIndices : _indices).GetId()] {
    glBindVertexArray(GlObject::NameOf(layout));
    glBindBuffer(GL_ARRAY_BUFFER, GlObject::NameOf(vertices));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GlObject::NameOf(indices));
    if (isNew) GpuVertex::Declare();
    if (onlyQuads && grownQuads) {
      std::vector<uint16_t> pattern(grownQuads * kQuadCorners.size());
      for (size_t at = 0; at < pattern.size(); ++at) {
        pattern[at] = static_cast<uint16_t>(at / 6 * 4 + kQuadCorners[at % 6]);
      }
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint16_t)),
                   pattern.data(), GL_STATIC_DRAW);
    }
  });
  if (batch.onlyQuads && RendererProfile::Current().cutsQuadsToTarget) {
    Fill(GL_ARRAY_BUFFER, QuadsCutToTarget(batch.vertices), _vertexCapacity);
  } else {
    Fill(GL_ARRAY_BUFFER, batch.vertices, _vertexCapacity);
  }
  if (batch.onlyQuads) return;
  if (HasShortIndices(batch)) {
    Fill(GL_ELEMENT_ARRAY_BUFFER, NarrowedIndices(batch.indices), _indexCapacity);
  } else {
    Fill(GL_ELEMENT_ARRAY_BUFFER, CopiedIndices(batch.indices), _indexCapacity);
  }
}

void Batch::SpellOutQuads(uint32_t end) {
  if (!onlyQuads) return;
  onlyQuads = false;
  indices.clear();
  for (uint32_t at = 0; at + 4 <= end; at += 4) {
    for (uint32_t corner : kQuadCorners) indices.push_back(at + corner);
  }
}

}  // namespace lantern
