/*
 * Shows a large map through a fixed grid of reusable tile cells over a single stretched thumbnail.
 * The constructor makes the scene objects, initialisation sizes the grid from the viewport and
 * asks for the thumbnail, and each new position moves the grid in whole tiles and points its cells
 * at the tiles now beneath them. Loads answer later through weak references, so an answer for a
 * map that has gone is dropped. Disposal empties the cells and the handles, which the other
 * methods test before use.
 */
#include "world/map/map.h"

#include <algorithm>
#include <cmath>

#include "assets/asset_loader.h"
#include "assets/file_helper.h"
#include "core/game_lua_helper.h"
#include "core/services.h"
#include "engine/base/text_util.h"
#include "engine/bundle/asset_bundle.h"
#include "engine/math/scalar.h"
#include "engine/scene/holon.h"

namespace lantern {
namespace {

// Divides as doubles so that a remainder counts as a whole tile: 1280 / 256 gives 5, 1281 / 256
// gives 6.
int CeilDiv(int length, int size) { return static_cast<int>(std::ceil(static_cast<double>(length) / size)); }

}  // namespace

KMap::KMap(int width, int height) : _viewportWidth(width), _viewportHeight(height) {
  Holon* container = Holon::Create("MapContainer");
  _container = container;
  _tileContainer = Holon::Create("Tiles", container->GetTransform());
  Holon* thumbnail = Holon::Create("ThumbnailContainer", container->GetTransform());
  // Hidden until its texture arrives.
  thumbnail->SetActive(false);
  _thumbnailRenderer = AddMapQuad(*thumbnail, "MapThumbnail");
  _thumbnail = thumbnail;
}

void KMap::Init(int id, const std::string& mapName, int mapWidth, int mapHeight) {
  _id = id;
  _mapName = mapName;
  _mapWidth = mapWidth;
  _mapHeight = mapHeight;
  // The cell names are digits, so the folder alone needs lowering.
  _tilesPath = ToLower(KFileHelper::MAP_AB_DIR + "tiles/" + mapName + "/");

  // The two spare cells cover the tiles cut by the view's edges. A 1280-pixel view gets 5 + 2 = 7
  // columns, 1792 pixels, which still fill the view after the grid is moved back by up to 255
  // pixels to a tile boundary.
  const int columns = CeilDiv(_viewportWidth, TILE_SIZE) + 2;
  const int rows = CeilDiv(_viewportHeight, TILE_SIZE) + 2;
  Holon* tiles = _tileContainer.Get();
  // If the tile container has gone, the cells stay null, and the walk skips them.
  _mapTiles.assign(columns, std::vector<std::shared_ptr<KMapTile>>(rows));
  for (int i = 0; tiles && i < columns; ++i) {
    for (int j = 0; j < rows; ++j) {
      auto tile = std::make_shared<KMapTile>(*tiles, fmt::format("tile_{}_{}", i, j), TILE_SIZE);
      tile->SetPosition(static_cast<float>(TILE_SIZE * i), static_cast<float>(TILE_SIZE * j));
      _mapTiles[i][j] = std::move(tile);
    }
  }
  UpdateThumbnail();
}

void KMap::SetParent(Transform* parent) {
  if (Holon* container = _container.Get()) container->GetTransform()->SetParent(parent, false);
}

void KMap::SetPosition(Vector2 position) {
  _position = position;
  UpdateTiles();
}

// Does nothing before the grid exists. While the position stays within the same tile the cells get
// the paths they already have, which costs no load.
void KMap::UpdateTiles() {
  const int tileX = GetColumnCount();
  const int tileY = GetRowCount();
  if (tileX == 0 || tileY == 0) return;
  const float half = TILE_SIZE / 2.0f;
  // The window's top left before snapping. With 7 columns and x at 2000 this is 2000 - 896 = 1104;
  // the remainder 80 is taken off, so the container sits at 1024 and the first column is 4.
  // Placement and index must round alike, or the tiles would be drawn a cell away from their
  // place.
  const float px = _position.x - half * static_cast<float>(tileX);
  const float py = _position.y - half * static_cast<float>(tileY);
  if (Holon* tiles = _tileContainer.Get()) {
    tiles->GetTransform()->SetLocalPosition({px - std::fmod(px, static_cast<float>(TILE_SIZE)),
                                             -(py - std::fmod(py, static_cast<float>(TILE_SIZE))), TILE_Z});
  }
  // Truncated toward zero, like the placement above. A position far off the map saturates.
  const int startX = Saturate(px / TILE_SIZE);
  const int startY = Saturate(py / TILE_SIZE);
  // The last tile index: a width of 1000 gives 4 - 1 = 3, and a width of zero gives -1, which puts
  // every cell outside the map.
  const int maxX = CeilDiv(_mapWidth, TILE_SIZE) - 1;
  const int maxY = CeilDiv(_mapHeight, TILE_SIZE) - 1;

  // The rings run past the shorter side of the grid. With 7 by 5 cells, ring 3 asks for rows -1
  // and 5, which are dropped here.
  const auto show = [&](int i, int j) {
    if (i >= 0 && i < tileX && j >= 0 && j < tileY)
      ShowTile(i, j, startX, startY, maxX, maxY, tileX, tileY, _tilesPath);
  };
  // From the centre outwards, so that the loads nearest the middle are queued first.
  const int cx = tileX / 2, cy = tileY / 2;
  show(cx, cy);
  // Enough rings for a window taller than wide as well.
  for (int r = 1; r <= std::max(cx, cy); ++r) {
    for (int i = cx - r; i <= cx + r; ++i) show(i, cy - r);
    // The side columns leave out the corners, which the top and bottom rows cover, so no cell is
    // visited twice.
    for (int j = cy - r + 1; j <= cy + r - 1; ++j) {
      show(cx - r, j);
      show(cx + r, j);
    }
    for (int i = cx - r; i <= cx + r; ++i) show(i, cy + r);
  }
}

void KMap::ShowTile(int i, int j, int startX, int startY, int maxX, int maxY, int, int,
                    const std::string& tilesPath) {
  // A script may have disposed the map from an answer that came inside this walk.
  if (i >= GetColumnCount() || j >= GetRowCount()) return;
  // A copy, so that the cell lives through the call even if the map is disposed meanwhile and its
  // slot cleared.
  const std::shared_ptr<KMapTile> tile = _mapTiles[i][j];
  if (!tile) return;
  // A saturated start is at the limit of int, so the sum is made in 64 bits to avoid overflow.
  const int64_t row = int64_t{startY} + j;
  const int64_t column = int64_t{startX} + i;
  // An empty path hides the cell and lets go of its asset.
  if (row < 0 || row > maxY || column < 0 || column > maxX) return tile->SetTile({}, {});
  // Into buffers that the walk reuses, since a moving camera walks every frame.
  _nameScratch.clear();
  // Row comes first: row 2, column 5 is "2_5". The same name picks the texture inside the bundle.
  fmt::format_to(std::back_inserter(_nameScratch), "{}_{}", row, column);
  _pathScratch.assign(tilesPath).append(_nameScratch).append(".kmap");
  tile->SetTile(_pathScratch, _nameScratch);
}

void KMap::UpdateThumbnail() {
  // The quad is placed by its centre, so it goes to half the map's size, with y negated because
  // map y runs down.
  if (Holon* thumbnail = _thumbnail.Get()) {
    Transform* transform = thumbnail->GetTransform();
    transform->SetLocalPosition(
        {static_cast<float>(_mapWidth / 2), static_cast<float>(-(_mapHeight / 2)), THUMBNAIL_Z});
    transform->SetLocalScale({static_cast<float>(_mapWidth), static_cast<float>(_mapHeight), 1});
  }
  if (!Services::loader) return;
  const auto answer = [weak = weak_from_this()](const std::string& path,
                                                const std::shared_ptr<KAsset>& asset) {
    if (const auto map = weak.lock()) map->LoadThumbnailCallback(path, asset);
  };
  Services::loader->LoadAsset(KAssetType::Bundle,
                              ToLower(KFileHelper::MAP_AB_DIR + "thumbnails/" + _mapName + ".kmap"), answer,
                              kThumbnailPriority, false, true);
}

// The script is told on failure too, but not when the quad has gone.
void KMap::LoadThumbnailCallback(const std::string&, const std::shared_ptr<KAsset>& asset) {
  Holon* thumbnail = _thumbnail.Get();
  QuadRenderer* renderer = _thumbnailRenderer.Get();
  if (!thumbnail || !renderer) return;
  if (!asset) {
    thumbnail->SetActive(false);
  } else {
    _thumbnailAsset = asset;
    thumbnail->SetActive(true);
    AssetBundle* bundle = asset->GetAssetBundle();
    renderer->Values().mainTexture = bundle ? bundle->Load<Texture>(_mapName) : nullptr;
  }
  GameLuaHelper::OnMapThumbnailShow();
}

Texture* KMap::GetThumbnailTexture() const {
  QuadRenderer* renderer = _thumbnailRenderer.Get();
  return renderer ? renderer->Values().mainTexture.Get() : nullptr;
}

void KMap::Dispose() {
  for (auto& column : _mapTiles) {
    for (std::shared_ptr<KMapTile>& tile : column) {
      // The slot is cleared before the cell is disposed, while the grid keeps its size, so later
      // walks meet null cells.
      if (tile) std::exchange(tile, nullptr)->Dispose();
    }
  }
  // The children go before the container that holds them, and cleared handles make a second call
  // harmless.
  for (Handle<Holon>* holon : {&_tileContainer, &_thumbnail, &_container}) {
    if (Holon* alive = holon->Get()) Destroy(alive);
    *holon = nullptr;
  }
  _thumbnailRenderer = nullptr;
  _thumbnailAsset = nullptr;
}

}  // namespace lantern
