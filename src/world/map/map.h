// The ground of the 2D world: a thumbnail stretched over the whole map, and over it 256-pixel tiles loaded
// only for a window around the camera.
#pragma once

#include <memory>
#include <vector>

#include "world/map/map_tile.h"

namespace lantern {

class KScene;
class Texture;
class Transform;

// Map coordinates are logical pixels from the map's top left, y down. Tile (row r, column c) covers x from
// 256·c and y from 256·r.
class KMap : public std::enable_shared_from_this<KMap> {
 public:
  static constexpr int TILE_SIZE = 256;
  static constexpr float THUMBNAIL_Z = 1;
  static constexpr float TILE_Z = 0;
  static constexpr int kThumbnailPriority = 8;

  // The view size fixes the window for the life of the map.
  KMap(int width, int height);

  // Builds the window and asks for the thumbnail; the tiles follow the first position.
  void Init(int id, const std::string& mapName, int mapWidth, int mapHeight);
  // Keeps the local placement.
  void SetParent(Transform* parent);
  Vector2 GetPosition() const { return _position; }
  // The window's centre in map pixels.
  void SetPosition(Vector2 position);
  int GetId() const { return _id; }
  int GetWidth() const { return _mapWidth; }
  int GetHeight() const { return _mapHeight; }
  std::shared_ptr<KScene> GetScene() const { return _scene.lock(); }
  void SetScene(const std::shared_ptr<KScene>& scene) { _scene = scene; }

  // Points every cell at the tile under it, from the centre outwards.
  void UpdateTiles();
  void ShowTile(int i, int j, int startX, int startY, int maxX, int maxY, int tileX, int tileY,
                const std::string& tilesPath);
  void UpdateThumbnail();
  // Null while there is none.
  Texture* GetThumbnailTexture() const;
  // Later answers find their quads gone. Repeating it does nothing.
  void Dispose();

  int GetColumnCount() const { return static_cast<int>(_mapTiles.size()); }
  int GetRowCount() const { return _mapTiles.empty() ? 0 : static_cast<int>(_mapTiles[0].size()); }
  // Indexed [column][row].
  const std::shared_ptr<KMapTile>& GetTile(int column, int row) const { return _mapTiles[column][row]; }

 private:
  void LoadThumbnailCallback(const std::string& path, const std::shared_ptr<KAsset>& asset);

  int _id = 0;
  int _viewportWidth;
  int _viewportHeight;
  std::string _mapName;
  int _mapWidth = 0;
  int _mapHeight = 0;
  Handle<Holon> _container;
  Handle<Holon> _tileContainer;
  Handle<Holon> _thumbnail;
  Handle<QuadRenderer> _thumbnailRenderer;
  std::vector<std::vector<std::shared_ptr<KMapTile>>> _mapTiles;
  std::weak_ptr<KScene> _scene;
  Vector2 _position;
  std::shared_ptr<KAsset> _thumbnailAsset;
  std::string _tilesPath;
  std::string _pathScratch;
  std::string _nameScratch;
};

}  // namespace lantern
