// One draw call in the making, and the device objects that send it.
#pragma once

#include <unordered_map>

#include "engine/render/batcher.h"
#include "engine/render/program.h"
#include "engine/render/render_queue.h"

namespace lantern {

// What all the triangles of one call have in common.
struct BatchSettings {
  struct Scissor {
    int left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const Scissor&) const = default;
  };

  bool CanShareCallWith(const BatchSettings& other) const;

  const ShaderSource* shader = nullptr;
  Texture* alphaTexture = nullptr;
  bool premultiplied = false;
  Stencil stencil;
  std::optional<Scissor> scissor;
  // Both null unless they change the colour.
  const Matrix4x4* colorMatrix = nullptr;
  const Vector4* colorOffset = nullptr;
  // Null unless they hold uniforms for the shader's own code.
  const ShaderValues* materialUniforms = nullptr;
  const ShaderValues* overrideUniforms = nullptr;
};

struct Batch {
  BatchSettings settings;
  Texture* picture = nullptr;
  Texture* glyphs = nullptr;
  bool hasUntextured = false;
  bool hasTranslucentVertex = false;
  // A vertex of another colour than white, which the shader must then multiply by.
  bool hasTintedVertex = false;
  // Written once, into the storage of the frame that the render thread reads.
  RenderQueue::Streamed<GpuVertex> vertices;
  // While every triangle belongs to a quad of four vertices in order around it, none is kept here: the
  // render side holds the indices of that pattern.
  bool onlyQuads = true;
  std::vector<uint32_t> indices;

  size_t IndexCount() const { return onlyQuads ? vertices.size() / 4 * 6 : indices.size(); }
  // Gives up the pattern for indices of its own, those of the quads of the first `end` vertices, once a
  // triangle that is no quad joins.
  void SpellOutQuads(uint32_t end);
};

class BatchSender {
 public:
  // Draws on the bound target, and gives the number of draw calls that took; none when the batch is empty
  // or its program failed.
  int Send(const Batch& batch, float saturation);

 private:
  const Program& GetProgram(const ShaderSource& shader, int features);
  void Upload(const Batch& batch);

  GlObject _layout;
  GlObject _vertices;
  GlObject _indices;
  GlObject _quadIndices;
  // The quads that the pattern covers; it grows only for a batch with more quads than ever before, up to the
  // most that 16-bit indices reach.
  size_t _quadCapacity = 0;
  // In bytes. The storage only grows: storage made anew for each call of another size costs the driver fresh
  // memory, page by page.
  size_t _vertexCapacity = 0;
  size_t _indexCapacity = 0;
  std::unordered_map<uint64_t, Program> _programs;
};

}  // namespace lantern
