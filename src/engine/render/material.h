// A shader with values for it.
#pragma once

#include "engine/render/shader.h"
#include "engine/render/shader_values.h"

namespace lantern {

class Material final : public Asset {
 public:
  // Named like the shader. Without a shader it draws as "UI/Default".
  static Ref<Material> Create(Shader* shader);
  Ref<Material> Clone() const;

  // Shared.
  static Material* DefaultUi();
  static Material* SplitAlphaUi();
  static Material* Additive();

  Shader* GetShader() const { return _shader.Get(); }
  void SetShader(Shader* shader) { _shader = shader; }

  Texture* GetMainTexture() const { return _values.mainTexture.Get(); }
  void SetMainTexture(Texture* texture) { _values.mainTexture = texture; }
  Color GetColor() const { return _values.color.value_or(Color::White()); }
  void SetColor(Color color) { _values.color = color; }

  // Changes show at the next draw, on everything that uses the material.
  ShaderValues& Values() { return _values; }
  const ShaderValues& Values() const { return _values; }

 private:
  Handle<Shader> _shader;
  ShaderValues _values;
};

}  // namespace lantern
