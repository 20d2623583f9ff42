/*
 * Routes named shader values to their storage: the built-in names go to fields of their own,
 * others to the `uniforms` map. Getters supply a default for what was not set, so reading adds no
 * entry. A built-in name is recognised just by the accessors of its own type.
 */
#include "engine/render/shader_values.h"

namespace lantern {
namespace {

constexpr std::string_view kMainTexture = "_MainTex";
constexpr std::string_view kAlphaTexture = "_AlphaTex";
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kAlpha = "_Alpha";
constexpr std::string_view kSkew = "_Skew";
constexpr std::string_view kColorMatrix = "_ColorMatrix";
constexpr std::string_view kColorOffset = "_ColorOffset";

// A value stored under another type reads as unset: after SetFloat("x", 2), a vector read of "x"
// gives T(), not 2. The map's transparent comparison finds the name without building a string.
template <class T>
T ReadUniform(const ShaderValues& values, std::string_view name) {
  const auto found = values.uniforms.find(name);
  const T* value = found != values.uniforms.end() ? std::get_if<T>(&found->second) : nullptr;
  return value ? *value : T();
}

}  // namespace

float ShaderValues::GetFloat(std::string_view name) const {
  if (name == kAlpha) return alpha.value_or(1);
  if (name == kSkew) return skew.value_or(0);
  return ReadUniform<float>(*this, name);
}

// Writing a default still counts as setting it: `alpha` then holds 1 instead of being empty, which
// GetFloat cannot tell apart.
void ShaderValues::SetFloat(std::string_view name, float value) {
  if (name == kAlpha) {
    alpha = value;
  } else if (name == kSkew) {
    skew = value;
  } else {
    // One name holds one value, so this replaces a vector or matrix stored under it.
    uniforms[std::string(name)] = value;
  }
}

Vector4 ShaderValues::GetVector(std::string_view name) const {
  // An unset colour reads as ones, which leave a product unchanged.
  if (name == kColor) return color ? Vector4(color->r, color->g, color->b, color->a) : Vector4(1);
  if (name == kColorOffset) return colorOffset.value_or(Vector4());
  return ReadUniform<Vector4>(*this, name);
}

void ShaderValues::SetVector(std::string_view name, Vector4 value) {
  if (name == kColor) {
    color = Color{value.x, value.y, value.z, value.w};
  } else if (name == kColorOffset) {
    colorOffset = value;
  } else {
    uniforms[std::string(name)] = value;
  }
}

Matrix4x4 ShaderValues::GetMatrix(std::string_view name) const {
  return name == kColorMatrix ? colorMatrix.value_or(Matrix4x4()) : ReadUniform<Matrix4x4>(*this, name);
}

void ShaderValues::SetMatrix(std::string_view name, const Matrix4x4& value) {
  if (name == kColorMatrix) {
    colorMatrix = value;
  } else {
    uniforms[std::string(name)] = value;
  }
}

// Unknown names read as null here, whereas SetTexture throws for them.
Texture* ShaderValues::GetTexture(std::string_view name) const {
  if (name == kMainTexture) return mainTexture.Get();
  return name == kAlphaTexture ? alphaTexture.Get() : nullptr;
}

void ShaderValues::SetTexture(std::string_view name, Texture* texture) {
  // Checked first, because the choice below takes whatever is not the main texture for the alpha
  // texture.
  if (name != kMainTexture && name != kAlphaTexture) throw Error("no shader has a texture \"{}\"", name);
  (name == kMainTexture ? mainTexture : alphaTexture) = texture;
}

}  // namespace lantern
