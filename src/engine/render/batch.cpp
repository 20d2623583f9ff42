#include "engine/render/batch.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/render/render_queue.h"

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
         (WritesStencil(settings.stencil) ? Program::kDiscardsTransparent : 0);
}

// Backgrounds and map tiles are the largest things on screen, and much cheaper in software without blending.
bool IsOpaque(const Batch& batch) {
  const BatchSettings& settings = batch.settings;
  return settings.shader->look == ShaderSource::Default().look && !batch.hasTranslucentVertex &&
         !batch.glyphs && !settings.alphaTexture && !settings.colorMatrix &&
         (!batch.picture || batch.picture->IsOpaque());
}

// Writes over the start of the bound buffer, growing its storage when the data does not fit.
template <class T>
void Fill(GLenum target, std::span<const T> data, size_t& capacity) {
  const size_t size = data.size_bytes();
  const size_t grown = size > capacity ? std::max(size, 2 * capacity) : 0;
  capacity = std::max(capacity, grown);
  RenderQueue::Record([target, grown, data = RenderQueue::Copy(data)] {
    if (grown) glBufferData(target, static_cast<GLsizeiptr>(grown), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(data.size_bytes()), data.data());
  });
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

void BatchSender::Send(const Batch& batch, float saturation) {
  const BatchSettings& settings = batch.settings;
  const Program& program = GetProgram(*settings.shader, FeaturesOf(batch, saturation));
  if (!program.Use()) return;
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
  RenderQueue::Record([count = static_cast<GLsizei>(batch.indices.size())] {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  });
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
    _vertexCapacity = _indexCapacity = 0;
  }
  RenderQueue::Record(
      [isNew, layout = _layout.GetId(), vertices = _vertices.GetId(), indices = _indices.GetId()] {
        glBindVertexArray(GlObject::NameOf(layout));
        glBindBuffer(GL_ARRAY_BUFFER, GlObject::NameOf(vertices));
        if (isNew) {
          glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GlObject::NameOf(indices));
          GpuVertex::Declare();
        }
      });
  Fill(GL_ARRAY_BUFFER, std::span<const GpuVertex>(batch.vertices), _vertexCapacity);
  Fill(GL_ELEMENT_ARRAY_BUFFER, std::span<const uint32_t>(batch.indices), _indexCapacity);
}

}  // namespace lantern
