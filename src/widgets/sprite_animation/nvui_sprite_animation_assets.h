// The stored form of a sprite animation: the main asset of an animation bundle.
#pragma once

#include <string>
#include <vector>

#include "engine/base/asset.h"
#include "engine/render/sprite.h"

namespace lantern {

class NVUISpriteAnimationAssets final : public Asset {
 public:
  std::string GroupId;
  float FPS = 5;
  std::vector<Ref<Sprite>> SpriteFrames;
  bool Foward = true;
  bool AutoPlay = true;
  bool Loop = false;
  bool SetNativeSize = false;
  // The element's rectangle size while it shows this animation.
  int Width = 0;
  int Height = 0;
};

}  // namespace lantern
