/*
 * Registers the stored animation's settings with the reflection system, each under its own name,
 * so that generic code can reach them.
 */
#include "widgets/sprite_animation/nvui_sprite_animation_assets.h"

#include "engine/reflect/describe.h"

namespace lantern {
namespace {

using Assets = NVUISpriteAnimationAssets;

// Width and Height exist only in this stored form, not on the playing component, and AutoPlay
// starts as true here but false there.
const Kind& kAssetsKind = Describe<Assets, Asset>("NVUISpriteAnimationAssets")
                              .Exported()
                              .Field("GroupId", &Assets::GroupId)
                              .Field("FPS", &Assets::FPS)
                              .Field("SpriteFrames", &Assets::SpriteFrames)
                              .Field("Foward", &Assets::Foward)
                              .Field("AutoPlay", &Assets::AutoPlay)
                              .Field("Loop", &Assets::Loop)
                              .Field("SetNativeSize", &Assets::SetNativeSize)
                              .Field("Width", &Assets::Width)
                              .Field("Height", &Assets::Height);

}  // namespace
}  // namespace lantern
