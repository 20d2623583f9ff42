/*
 * Describes KScene to the reflection layer under "Framework", so that scripts can construct a
 * scene, step it and fill it by these names. Adding, removing and pooling are not listed, so
 * scripts get units through CreateUnit and effects through CreateEffect or EmitEffects.
 */
#include "engine/reflect/describe.h"
#include "world/effect/k_effect.h"
#include "world/map/map.h"
#include "world/scene/scene.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

using EmitForScripts = KScene::EffectArray (KScene::*)(int, int, int, int, int, const std::vector<int>&, int,
                                                       float, int, int, int, int);

// EmitEffects is overloaded, so the cast picks the form without `claim`. Reading touchCallback
// yields an empty optional whatever is installed; only assigning it has an effect.
const Kind& kSceneClass =
    Describe<KScene>("KScene")
        .Exported("Framework")
        .Constructor<>()
        .Method("LoadMap", &KScene::LoadMap)
        .Method("Clear", &KScene::Clear)
        .Method("Dispose", &KScene::Dispose)
        .Method("Update", &KScene::Update)
        .Method("UpdateUnitDepth", &KScene::UpdateUnitDepth)
        .Method("UpdateTouch", &KScene::UpdateTouch)
        .Method("GetUnit", &KScene::GetUnit)
        .Method("CreateUnit", &KScene::CreateUnit)
        .Method("OnMainUnitMove", &KScene::OnMainUnitMove)
        .Method("CreateEffect", &KScene::CreateEffect)
        .Method("EmitEffects", static_cast<EmitForScripts>(&KScene::EmitEffects))
        .Method("GetCurrentMapThumbnailTexture", &KScene::GetCurrentMapThumbnailTexture)
        .ReadOnly("map", &KScene::GetMap)
        .ReadOnly("mapPosition", &KScene::GetMapPosition)
        .ReadOnly("totalUnits", &KScene::GetTotalUnits)
        .Derived(
            "touchCallback", [](KScene&) { return std::optional<bool>(); }, &KScene::SetTouchCallback);

}  // namespace
}  // namespace lantern
