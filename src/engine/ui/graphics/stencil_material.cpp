/*
 * Keeps one cloned material for each pair of base and stencil in a list that lasts as long as the
 * program, and refreshes the clone at each request.
 */
#include "engine/ui/graphics/stencil_material.h"

#include <algorithm>

namespace lantern {
namespace {

struct Variant {
  Handle<Material> base;
  Stencil stencil;
  Ref<Material> material;
};

}  // namespace

Material* GetStencilMaterial(Material* base, Stencil stencil) {
  if (!base || stencil.mode == Stencil::Mode::Off) return base;
  static auto& variants = *new std::vector<Variant>;
  // Entries whose base or clone is gone are dropped first, so the clone found below can be
  // dereferenced.
  std::erase_if(variants, [](const Variant& variant) { return !variant.base || !variant.material; });

  auto found = std::ranges::find_if(variants, [&](const Variant& variant) {
    return variant.base.Get() == base && variant.stencil == stencil;
  });
  if (found == variants.end()) found = variants.insert(found, {base, stencil, base->Clone()});
  Material& material = *found->material;
  material.SetName(fmt::format("{} (stencil {})", base->GetName(), stencil.depth));
  material.SetShader(base->GetShader());
  // Values set on the variant itself are overwritten here at the next request.
  material.Values() = base->Values();
  return &material;
}

}  // namespace lantern
