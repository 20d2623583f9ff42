// The sprite sheets of inline-sprite text: named sprites of one or more frames on one texture.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace lantern {

// One frame. Only its rectangle and texture coordinates are read.
struct SpriteInfor {
  int ID = 0;
  std::string name;
  Vector2 pivot;
  Rect rect;  // pixels of the texture; its size is the frame's native size
  Ref<Sprite> sprite;
  std::string tag;
  std::vector<Vector2> uv;  // four, in quad order
};

struct SpriteInforGroup {
  std::string tag;                           // the name used in tags
  std::vector<SpriteInfor> listSpriteInfor;  // frame 0 is the still picture
  float width = 1;                           // a multiple of size
  float size = 24;                           // the height in pixels
};

class SpriteAsset final : public Asset {
 public:
  int ID = 0;
  bool _IsStatic = false;  // never animated
  Ref<Texture> texSource;
  std::vector<SpriteInforGroup> listSpriteGroup;
};

// One picture's place in one text. The corners are filled in when the text's mesh is built.
struct SpriteTagInfo {
  int _ID = 0;
  std::string _Tag;
  Vector2 _Size;
  std::array<Vector3, 4> _Pos{};
  std::array<Vector2, 4> _UV{};
  bool _IsExpandHeight = false;
  bool _IsNativeSize = false;
};

// The four texture coordinates of a frame; missing ones are zero.
std::array<Vector2, 4> QuadUv(const SpriteInfor& frame);

}  // namespace lantern
