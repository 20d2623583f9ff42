/*
 * Describes materials to the reflection layer by name and makes them: fresh, cloned, or shared by
 * the whole engine. Everything but the shader goes through the one ShaderValues that a material
 * holds, so a value set through the "floats" map is the one that the method "GetFloat" reads back.
 * The maps are built anew at each read, so a change to one reaches the material only when the map
 * is set again.
 */
#include "engine/render/material.h"

#include "engine/reflect/describe.h"
#include "engine/render/shared_assets.h"

namespace lantern {
namespace {

// The named values of one type, as a map. `known` are the names of that type that ShaderValues keeps apart.
template <class T>
std::map<std::string, T> Collect(const Material& material, T (ShaderValues::*get)(std::string_view) const,
                                 std::initializer_list<const char*> known) {
  // The known names go in first through the getter, so they are in the map even when nobody set
  // them. A float uniform "_Glow" of 2 then joins "_Alpha" and "_Skew", giving three entries.
  std::map<std::string, T> found;
  for (const char* name : known) found[name] = (material.Values().*get)(name);
  for (const auto& [name, uniform] : material.Values().uniforms) {
    // A uniform holds one of several types; one that holds another type than T is left out.
    if (const T* value = std::get_if<T>(&uniform)) found[name] = *value;
  }
  return found;
}

auto GetFloats(Material& material) { return Collect(material, &ShaderValues::GetFloat, {"_Alpha", "_Skew"}); }

void SetFloats(Material& material, const std::map<std::string, float>& floats) {
  // Merges rather than replaces: a name that the map lacks keeps its value.
  for (const auto& [name, value] : floats) material.Values().SetFloat(name, value);
}

auto GetVectors(Material& material) {
  return Collect(material, &ShaderValues::GetVector, {"_Color", "_ColorOffset"});
}

void SetVectors(Material& material, const std::map<std::string, Vector4>& vectors) {
  for (const auto& [name, value] : vectors) material.Values().SetVector(name, value);
}

const Kind& kMaterialKind =
    Describe<Material, Asset>("Material")
        .Property("shader", &Material::GetShader, &Material::SetShader)
        .Property("mainTexture", &Material::GetMainTexture, &Material::SetMainTexture)
        .Property(
            "alphaTexture", [](Material& self) { return self.Values().alphaTexture.Get(); },
            [](Material& self, Texture* texture) { self.Values().alphaTexture = texture; })
        .Property("color", &Material::GetColor, &Material::SetColor)
        .Property("floats", &GetFloats, &SetFloats)
        .Property("vectors", &GetVectors, &SetVectors)
        .Method("GetFloat",
                [](Material& self, std::string_view name) { return self.Values().GetFloat(name); })
        .Method("SetFloat", [](Material& self, std::string_view name,
                               float value) { self.Values().SetFloat(name, value); })
        .Method("GetVector",
                [](Material& self, std::string_view name) { return self.Values().GetVector(name); })
        .Method("SetVector", [](Material& self, std::string_view name,
                                Vector4 value) { self.Values().SetVector(name, value); })
        .Method("GetTexture",
                [](Material& self, std::string_view name) { return self.Values().GetTexture(name); })
        .Method("SetTexture", [](Material& self, std::string_view name, Texture* texture) {
          self.Values().SetTexture(name, texture);
        });

Material* Shared(Handle<Material>& material, std::string_view shader) {
  // Each caller passes a static handle of its own, so the shader is looked up only while that
  // handle is empty. Should the lookup find none, Create still gives a material, without a shader.
  if (!material) material = KeepUntilShutdown(Material::Create(Shader::Find(shader)));
  return material.Get();
}

}  // namespace

Ref<Material> Material::Create(Shader* shader) {
  Ref<Material> material = MakeAsset<Material>();
  material->SetShader(shader);
  // Without a shader there is no name to take, so the asset keeps the one it was made with.
  if (shader) material->SetName(shader->GetName());
  return material;
}

Ref<Material> Material::Clone() const {
  Ref<Material> clone = Create(GetShader());
  // Create has named the clone after the shader, so the original's own name must be set after it.
  // The values are copied too, so setting one on the clone leaves the original alone.
  clone->SetName(GetName());
  clone->_values = _values;
  return clone;
}

Material* Material::DefaultUi() {
  static Handle<Material> material;
  return Shared(material, Shader::kUiDefault);
}

Material* Material::SplitAlphaUi() {
  static Handle<Material> material;
  return Shared(material, Shader::kUiSplitAlpha);
}

Material* Material::Additive() {
  static Handle<Material> material;
  return Shared(material, Shader::kAdditive);
}

}  // namespace lantern
