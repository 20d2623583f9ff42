/*
 * Registers the sprite sheet types (frame, group and asset) with the reflection layer, and turns a
 * frame's texture coordinates into a fixed quad.
 */
#include "widgets/inline_text/sprite_asset.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

const Kind& kFrameKind = Describe<SpriteInfor>("SpriteInfor")
                             .Record()
                             .Field("ID", &SpriteInfor::ID)
                             .Field("name", &SpriteInfor::name)
                             .Field("pivot", &SpriteInfor::pivot)
                             .Field("rect", &SpriteInfor::rect)
                             .Field("sprite", &SpriteInfor::sprite)
                             .Field("tag", &SpriteInfor::tag)
                             .Field("uv", &SpriteInfor::uv);

const Kind& kGroupKind = Describe<SpriteInforGroup>("SpriteInforGroup")
                             .Record()
                             .Field("tag", &SpriteInforGroup::tag)
                             .Field("listSpriteInfor", &SpriteInforGroup::listSpriteInfor)
                             .Field("width", &SpriteInforGroup::width)
                             .Field("size", &SpriteInforGroup::size);

// Asset is named as the base here, while the frame and the group are plain records held by value
// in their lists.
const Kind& kAssetKind = Describe<SpriteAsset, Asset>("SpriteAsset")
                             .Field("ID", &SpriteAsset::ID)
                             .Field("_IsStatic", &SpriteAsset::_IsStatic)
                             .Field("texSource", &SpriteAsset::texSource)
                             .Field("listSpriteGroup", &SpriteAsset::listSpriteGroup);

}  // namespace

std::array<Vector2, 4> QuadUv(const SpriteInfor& frame) {
  std::array<Vector2, 4> uv{};
  // Both bounds are needed because the list may be of any length: with two entries corners 2 and 3
  // keep the zeros from the braces, and a fifth entry is ignored.
  for (size_t i = 0; i < uv.size() && i < frame.uv.size(); ++i) uv[i] = frame.uv[i];
  return uv;
}

}  // namespace lantern
