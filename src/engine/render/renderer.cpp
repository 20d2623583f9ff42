/*
 * Registers the renderer types with their properties, and turns a renderer's sorting layer and
 * textures into a draw place and a batched quad.
 */
#include "engine/render/renderer.h"

#include "engine/reflect/describe.h"
#include "engine/render/sorting_layer.h"

namespace lantern {
namespace {

const Kind& kRendererKind =
    Describe<Renderer, Component>("Renderer")
        .Property("material", &Renderer::GetMaterial, &Renderer::SetMaterial)
        .Property("sortingOrder", &Renderer::GetSortingOrder, &Renderer::SetSortingOrder)
        .Property("sortingLayerName", &Renderer::GetSortingLayerName, &Renderer::SetSortingLayerName);

const Kind& kQuadRendererKind = Describe<QuadRenderer, Renderer>("QuadRenderer");

}  // namespace

const std::string& Renderer::GetSortingLayerName() const {
  return SortingLayer::FromId(_sortingLayerId).name;
}

void Renderer::SetSortingLayerName(std::string_view name) {
  const int id = SortingLayer::FromName(name).id;
  // Ids are compared, not names, so two unknown names in a row report no change. The new id is
  // stored before GetDrawPlace reads it.
  if (std::exchange(_sortingLayerId, id) != id) PlaceChanged(GetDrawPlace());
}

void QuadRenderer::Draw(Batcher& batcher) {
  const Material* material = GetMaterial();
  // The const overload matters: the other one would report changed values on each draw.
  const Ref<Texture>& own = std::as_const(*this).Values().mainTexture;
  if (WasUnloaded(own) || (!own && material && WasUnloaded(material->Values().mainTexture))) return;
  batcher.DrawRect(GetDrawState(), {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1}, GetTransform()->GetLocalToWorld());
}

}  // namespace lantern
