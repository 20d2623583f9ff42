// One material per shader for every world sprite, with each renderer's own values kept beside it, so that
// sprites share draw state while each has its textures, alpha, skew and colour filter.
#pragma once

#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/render/material.h"

namespace lantern {

class Renderer;

// A value that a property write can set; monostate stands for a null entry and is skipped.
using MaterialProperty = std::variant<std::monostate, float, Matrix4x4, Vector4, Texture*>;
using MaterialProperties = std::vector<std::pair<std::string_view, MaterialProperty>>;

class KSharedMaterial {
 public:
  // The block that a write fills: a fresh one with `useNewBlock`, else the one shared scratch block.
  static ShaderValues& GetMaterialPropertyBlock();
  static void SetUseNewBlock(bool useNew) { useNewBlock = useNew; }
  static bool UsesNewBlock() { return useNewBlock; }

  // Cached for the life of the process.
  static Material* Get(std::string_view name);
  // Not cached. A missing shader is logged and "UI/Default" stands in.
  static Ref<Material> Create(std::string_view name);

  static Material* mapMaterial() { return Get(Shader::kMap); }
  static Material* textureSpriteMaterial() { return Get(Shader::kSheet); }
  // A new one on every call; the caller owns it.
  static Ref<Material> textureSpriteShadowMaterial() { return Create(Shader::kShadow); }

  // Each write changes only the values it names; the renderer keeps the rest. A null renderer is ignored.
  static void SetTexture(Renderer* render, Texture* mainTexture);
  // A colour texture given without an alpha texture also takes the old alpha away, since that belonged to
  // another sheet.
  static void SetTexture(Renderer* render, Texture* mainTexture, Texture* alphaTexture);
  static void SetFloat(Renderer* render, std::string_view name, float value);
  static void SetProperties(Renderer* render, const MaterialProperties& properties);

 private:
  template <class Change>
  static void Write(Renderer* render, Change&& change);

  static inline bool useNewBlock = false;
};

}  // namespace lantern
