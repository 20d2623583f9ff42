/*
 * Draws one reusable cell of the map grid. Pointing it at a path hides the quad, drops the old
 * asset and asks for the new bundle; the answer shows the quad once the bundle yields a texture.
 * The current path is the link between the two halves: an answer for another path is ignored.
 */
#include "world/map/map_tile.h"

#include "assets/asset_loader.h"
#include "core/services.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/scene/holon.h"
#include "world/animation/shared_material.h"

namespace lantern {

QuadRenderer* AddMapQuad(Holon& holon, std::string_view sortingLayer) {
  auto* renderer = holon.AddComponent<QuadRenderer>();
  // The material is shared, so each quad's picture is set in its renderer's own values.
  renderer->SetMaterial(KSharedMaterial::mapMaterial());
  renderer->SetSortingLayerName(sortingLayer);
  return renderer;
}

KMapTile::KMapTile(Holon& container, std::string name, int nTileSize) : _tileSize(nTileSize) {
  Holon* quad = Holon::Create(std::move(name), container.GetTransform());
  // Shown once it has a texture; an empty quad would draw white.
  quad->SetActive(false);
  quad->GetTransform()->SetLocalScale({static_cast<float>(nTileSize), static_cast<float>(nTileSize), 0});
  _renderer = AddMapQuad(*quad, "MapTile");
  _tile = quad;
}

void KMapTile::SetPosition(float x, float y) {
  // The quad is placed by its centre: a 256-pixel cell at (256, 512) goes to (384, -640).
  const float half = static_cast<float>(_tileSize) / 2;
  if (Holon* quad = _tile.Get()) quad->GetTransform()->SetLocalPosition({x + half, -y - half, 0});
}

void KMapTile::SetTile(const std::string& path, const std::string& name) {
  if (path == _texturePath) return;
  _textureName = name;
  _asset = nullptr;
  // Set before the load is requested, because the answer is compared with it.
  _texturePath = path;
  if (Holon* quad = _tile.Get()) quad->SetActive(false);
  if (path.empty() || !Services::loader) return;
  const auto answer = [weak = weak_from_this()](const std::string& loaded,
                                                const std::shared_ptr<KAsset>& asset) {
    if (const auto tile = weak.lock()) tile->LoadTileCallback(loaded, asset);
  };
  Services::loader->LoadAsset(KAssetType::Bundle, path, answer, kLoadPriority, false, true);
}

void KMapTile::LoadTileCallback(const std::string& path, const std::shared_ptr<KAsset>& asset) {
  Holon* quad = _tile.Get();
  QuadRenderer* renderer = _renderer.Get();
  // The cell may have been pointed elsewhere during the load, and a late answer must not replace
  // the newer tile.
  if (!quad || !renderer || path != _texturePath) return;
  _asset = asset;
  AssetBundle* bundle = asset ? asset->GetAssetBundle() : nullptr;
  if (!bundle) return;
  // A tile bundle without its cell's texture would show the shared material's picture; it stays hidden.
  Texture* texture = bundle->Load<Texture>(_textureName);
  if (!texture) return;
  // Clamping keeps filtering from blending in the opposite edge, which would show as seams between
  // tiles.
  texture->SetWrapMode(Texture::Wrap::Clamp);
  renderer->Values().mainTexture = texture;
  quad->SetActive(true);
}

void KMapTile::Dispose() {
  _renderer = nullptr;
  if (Holon* quad = _tile.Get()) Destroy(quad);
  _tile = nullptr;
  _asset = nullptr;
}

}  // namespace lantern
