/*
 * Keeps one cached material per shader name and writes values to single renderers beside it. The
 * public setters all go through Write, which copies the renderer's values into a block, lets the
 * caller change them and copies the block back. The cache and the blocks are function-local
 * statics without locks, so calls must not overlap.
 */
#include "world/animation/shared_material.h"

#include <memory>

#include "core/logger.h"
#include "engine/base/string_map.h"
#include "engine/render/renderer.h"
#include "engine/render/shared_assets.h"

namespace lantern {
namespace {

StringMap<Handle<Material>>& SharedMaterials() {
  static StringMap<Handle<Material>> materials;
  return materials;
}

ShaderValues& SharedBlock() {
  static ShaderValues block;
  return block;
}

// Keeps the fresh blocks of one write alive until the next.
std::unique_ptr<ShaderValues>& FreshBlock() {
  static std::unique_ptr<ShaderValues> block;
  return block;
}

// Picks the setter by the type the variant holds. A null entry matches no branch and is skipped.
void SetOne(ShaderValues& block, std::string_view name, const MaterialProperty& property) {
  std::visit(
      [&](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::same_as<T, float>) {
          block.SetFloat(name, value);
        } else if constexpr (std::same_as<T, Matrix4x4>) {
          block.SetMatrix(name, value);
        } else if constexpr (std::same_as<T, Vector4>) {
          block.SetVector(name, value);
        } else if constexpr (std::same_as<T, Texture*>) {
          // A null texture is skipped too, so a property list can replace a texture but not clear
          // it.
          if (value) block.SetTexture(name, value);
        }
      },
      property);
}

}  // namespace

// With fresh blocks, each call destroys the block of the call before, so a reference from here
// must not be kept across another call.
ShaderValues& KSharedMaterial::GetMaterialPropertyBlock() {
  if (!useNewBlock) return SharedBlock();
  FreshBlock() = std::make_unique<ShaderValues>();
  return *FreshBlock();
}

Material* KSharedMaterial::Get(std::string_view name) {
  // The lookup inserts an empty handle for a new name, and the reference lets the next line fill
  // it in place.
  Handle<Material>& cached = SharedMaterials()[std::string(name)];
  // A handle does not own its material, so KeepUntilShutdown has to hold it. The fallback for a
  // missing shader is cached under the asked name as well, so the error is logged once and not on
  // each call.
  if (!cached) cached = KeepUntilShutdown(Create(name));
  return cached.Get();
}

Ref<Material> KSharedMaterial::Create(std::string_view name) {
  Shader* shader = Shader::Find(name);
  if (!shader) {
    Logger::Error("Shared material can not find shader ", name);
    shader = Shader::Find(Shader::kUiDefault);
  }
  return Material::Create(shader);
}

template <class Change>
void KSharedMaterial::Write(Renderer* render, Change&& change) {
  if (!render) return;
  ShaderValues& block = GetMaterialPropertyBlock();
  // Copying everything first keeps the values that the change does not name, and overwrites what
  // the last write left in the scratch block.
  block = render->Values();
  change(block);
  render->Values() = block;
  // The scratch block must not keep another renderer's textures loaded.
  block.mainTexture = nullptr;
  block.alphaTexture = nullptr;
}

void KSharedMaterial::SetTexture(Renderer* render, Texture* mainTexture) {
  Write(render, [&](ShaderValues& block) { block.mainTexture = mainTexture; });
}

void KSharedMaterial::SetTexture(Renderer* render, Texture* mainTexture, Texture* alphaTexture) {
  Write(render, [&](ShaderValues& block) {
    if (mainTexture) {
      block.mainTexture = mainTexture;
      // Given (B, null), the renderer ends with B and no alpha texture; given (null, A), it keeps
      // its colour texture and takes A.
      block.alphaTexture = alphaTexture;
    } else if (alphaTexture) {
      block.alphaTexture = alphaTexture;
    }
  });
}

void KSharedMaterial::SetFloat(Renderer* render, std::string_view name, float value) {
  Write(render, [&](ShaderValues& block) { block.SetFloat(name, value); });
}

// The whole list goes through one Write, so the renderer's values are copied out and back once,
// however many entries there are.
void KSharedMaterial::SetProperties(Renderer* render, const MaterialProperties& properties) {
  Write(render, [&](ShaderValues& block) {
    for (const auto& [name, value] : properties) SetOne(block, name, value);
  });
}

}  // namespace lantern
