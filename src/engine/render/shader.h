// How a surface is coloured and blended, found by name.
#pragma once

#include <string_view>

#include "engine/base/asset.h"

namespace lantern {

enum class Blend { Alpha, Additive };

// Declare one at namespace scope to add a shader:
//
//   const ShaderSource kInvert("Effects/Invert", "vec4 Shade(vec4 color) { return vec4(1.0 - color.rgb,
//   color.a); }");
//
// `code` is GLSL ES 3.00. Its Shade gets the texture's colour times the vertex's. It may declare float, vec4
// and mat4 uniforms, which take the named values of the material. Every shader follows the values in
// shader_values.h.
struct ShaderSource {
  static constexpr std::string_view kPlain = "vec4 Shade(vec4 color) { return color; }";

  ShaderSource(std::string_view name, std::string_view code = kPlain, Blend blend = Blend::Alpha);
  ShaderSource(const ShaderSource&) = delete;
  static const ShaderSource& Default();

  std::string_view name;
  std::string_view code;
  Blend blend;
  // Equal for shaders that draw alike, which therefore share draw calls.
  int look;
};

class Shader final : public Asset {
 public:
  static constexpr std::string_view kUiDefault = "UI/Default";
  static constexpr std::string_view kUiSplitAlpha = "UI/DefaultSplitAlpha";
  static constexpr std::string_view kUiGrey = "UI/DefaultUIGrey";
  static constexpr std::string_view kAdditive = "Particles/Additive";
  static constexpr std::string_view kSheet = "Framework/TextureExt";
  static constexpr std::string_view kShadow = "Framework/TextureExtShadow";  // a dark, translucent silhouette
  static constexpr std::string_view kMap = "Framework/MapImage";

  // Null for an unknown name; otherwise always the same object.
  static Shader* Find(std::string_view name);

  const ShaderSource& GetSource() const { return _source; }

  explicit Shader(const ShaderSource& source) : _source(source) {}

 private:
  const ShaderSource& _source;
};

}  // namespace lantern
