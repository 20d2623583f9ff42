// One cell of the map's window: a quad that shows the tile bundle it is pointed at.
#pragma once

#include <memory>
#include <string>

#include "assets/asset.h"
#include "engine/render/renderer.h"

namespace lantern {

class KMapTile : public std::enable_shared_from_this<KMapTile> {
 public:
  static constexpr int kLoadPriority = 6;

  KMapTile(Holon& container, std::string name, int nTileSize);

  // The cell's top-left corner, in logical pixels of the container.
  void SetPosition(float x, float y);
  // An empty path shows nothing. Pointing at the tile it shows already costs nothing.
  void SetTile(const std::string& path, const std::string& name);
  void Dispose();

  const std::string& GetTexturePath() const { return _texturePath; }
  Holon* GetQuad() const { return _tile.Get(); }

 private:
  void LoadTileCallback(const std::string& path, const std::shared_ptr<KAsset>& asset);

  Handle<Holon> _tile;
  Handle<QuadRenderer> _renderer;
  int _tileSize;
  std::string _texturePath;
  std::string _textureName;
  std::shared_ptr<KAsset> _asset;
};

// The quads of the map draw with the shared map material on a ground layer.
QuadRenderer* AddMapQuad(Holon& holon, std::string_view sortingLayer);

}  // namespace lantern
