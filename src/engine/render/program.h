// A shader compiled with exactly the features that one draw call needs, since in software each costs on every
// pixel.
#pragma once

#include <string>
#include <vector>

#include "engine/render/gl_object.h"
#include "engine/render/shader.h"
#include "engine/render/shader_values.h"

namespace lantern {

// What a vertex takes its colour from.
enum class VertexSource : uint8_t { Picture, Glyphs, Nothing };

// The layout that every program reads.
struct GpuVertex {
  Vector2 position;  // from -1 to 1 across the target
  Vector2 uv;
  Color32 color;
  VertexSource source;

  // Describes the layout to the bound vertex array, from the vertex `first` of the bound buffer on.
  static void Declare(size_t first = 0);
};

class Program {
 public:
  enum Feature {
    // One for each VertexSource, in its order.
    kPicture = 1 << 0,
    kGlyphs = 1 << 1,
    kUntextured = 1 << 2,

    kAlphaTexture = 1 << 3,
    kPremultiplied = 1 << 4,
    kColorMatrix = 1 << 5,
    kSaturation = 1 << 6,
    kDiscardsTransparent = 1 << 7,
    kTinted = 1 << 8,
  };
  enum TextureUnit { kPictureUnit, kGlyphUnit, kAlphaUnit };

  // A source that does not compile is logged.
  Program(const ShaderSource& source, int features);

  // Each records its part of a draw call. False when there is nothing to draw with. The setters act on the
  // program in use.
  bool Use() const;
  void SetColorMatrix(const Matrix4x4& matrix, Vector4 offset) const;
  void SetSaturation(float saturation) const;
  // Fills the uniforms that the shader's own code declares. Either may be null.
  void SetOwnUniforms(const ShaderValues* material, const ShaderValues* overrides) const;

 private:
  struct OwnUniform {
    std::string name;
    unsigned type;
    int location;
  };

  // The value of an own uniform for one call, as a command carries it.
  struct OwnValue {
    unsigned type;
    int location;
    Matrix4x4 matrix;  // a float is its first element, a vector its first column
  };

  // On the render thread, while the main thread waits.
  void FindUniforms(unsigned program);

  GlObject _gl;
  int _colorMatrix = -1;
  int _colorOffset = -1;
  int _saturation = -1;
  std::vector<OwnUniform> _ownUniforms;
  mutable std::vector<OwnValue> _ownValues;  // kept for the next call, so that it allocates nothing
};

}  // namespace lantern
