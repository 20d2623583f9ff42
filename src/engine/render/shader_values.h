// Named values for a shader: those of a material, or those that one renderer lays over its material's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "engine/render/texture.h"

namespace lantern {

// These names work with every shader:
//
//   _MainTex       the picture
//   _AlphaTex      its red channel replaces the picture's alpha
//   _Color         multiplies the vertex colour
//   _Alpha         multiplies the vertex alpha
//   _Skew          adds that much of the local y to the local x
//   _ColorMatrix   turns the picture's colour c into matrix × c + offset
//   _ColorOffset
//
// Writing one of them allocates nothing, and only the textures and a matrix that does something split draw
// calls.
struct ShaderValues {
  using Uniform = std::variant<float, Vector4, Matrix4x4>;

  // What was never set reads as the value without effect: zero, except for _Color, _Alpha and matrices.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  Vector4 GetVector(std::string_view name) const;
  void SetVector(std::string_view name, Vector4 value);
  Matrix4x4 GetMatrix(std::string_view name) const;
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  Texture* GetTexture(std::string_view name) const;
  // Null takes the texture away. Throws for a name other than the two above.
  void SetTexture(std::string_view name, Texture* texture);

  Ref<Texture> mainTexture;
  Ref<Texture> alphaTexture;
  std::optional<float> alpha;
  std::optional<float> skew;
  std::optional<Color> color;
  std::optional<Vector4> colorOffset;
  std::optional<Matrix4x4> colorMatrix;
  std::map<std::string, Uniform, std::less<>> uniforms;
};

}  // namespace lantern
