// The bridges of shadows and outlines. An outline is a shadow, so the first reaches both.
#include "engine/ui/graphics/shadow.h"
#include "ui_bridge/bridge.h"

namespace lantern {
namespace {

void EffectBlock(BridgeClass& bridge) {
  bridge.Blocks(kComponent)
      .Property("EffectColor")
      .Property("EffectDistance")
      .Property("UseGraphicAlpha")
      .Operation("ModifyMesh");
}

const auto& kShadowBridge = Bridge<Shadow>("Shadow").Blocks(&EffectBlock);
const auto& kOutlineBridge = Bridge<Outline>("Outline").Blocks(&EffectBlock);

}  // namespace
}  // namespace lantern
