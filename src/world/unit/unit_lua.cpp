#include "engine/reflect/describe.h"
#include "world/animation/color_filter.h"
#include "world/panels/head_panel.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

using Place = void (KUnit::*)(Vector2);
using PlaceAt = void (KUnit::*)(int, int);

void TweenMoveToPoint(KUnit& unit, int x, int y, float moveTime, UnitTweenCallback callback, int actionId,
                      bool loop) {
  unit.TweenMoveTo({static_cast<float>(x), static_cast<float>(y)}, moveTime, std::move(callback), actionId,
                   loop);
}

// Scripts may write these but not read them back.
template <class T>
std::optional<T> Unreadable(KUnit&) {
  return std::nullopt;
}

const Kind& kUnitClass =
    Describe<KUnit>("KUnit")
        .Exported("Framework")
        .Constructor<int>()
        .Constant("SHADOW_PART_NAME", &KUnit::SHADOW_PART_NAME)
        .Derived("id", &KUnit::GetId, &KUnit::SetId)
        .ReadOnly("transform", &KUnit::GetTransform)
        // Actions.
        .Derived("dir", &KUnit::GetDir, &KUnit::SetDir)
        .ReadOnly("actionId", &KUnit::GetActionId)
        .Derived("IdleActionId", &KUnit::GetIdleActionId, &KUnit::SetIdleActionId)
        .Derived("lockAction", &KUnit::GetLockAction, &KUnit::SetLockAction)
        .Derived("fightingStateTime", &KUnit::GetFightingStateTime, &KUnit::SetFightingStateTime)
        .Method("PlayAction", &KUnit::PlayAction, Defaults(true, false, nullptr))
        .Method("Idle", &KUnit::Idle)
        .Method("Die", &KUnit::Die, Defaults(false))
        .Method("BeAttacked", &KUnit::BeAttacked)
        .Method("Update", &KUnit::Update)
        // Parts.
        .Method("SetPart", &KUnit::SetPart, Defaults(false, 0.0f, 0.0f))
        .Method("RemovePart", &KUnit::RemovePart)
        .Method("SetUnitCastSkillNotPlaySound", &KUnit::SetUnitCastSkillNotPlaySound)
        .Variable("skillNoSoundEffect", &KUnit::skillNoSoundEffect)
        .Variable("nLayerOrderIndex", &KUnit::nLayerOrderIndex)
        // Placement and movement.
        .ReadOnly("position", &KUnit::GetPosition)
        .Method("MoveTo", static_cast<Place>(&KUnit::MoveTo))
        .Method("MoveTo", static_cast<PlaceAt>(&KUnit::MoveTo))
        .Method("TweenMoveTo", &KUnit::TweenMoveTo, Defaults(nullptr, 0, true))
        .Method("TweenMoveTo", &TweenMoveToPoint, Defaults(nullptr, 0, true))
        .Derived("mainUnit", &KUnit::IsMainUnit, &KUnit::SetMainUnit)
        .Method("Stop", &KUnit::Stop)
        // Looks.
        .Derived("active", &KUnit::IsActive, &KUnit::SetActive)
        .Derived("alpha", &Unreadable<float>, &KUnit::SetAlpha)
        .Derived("sortingLayerName", &Unreadable<std::string>,
                 [](KUnit& unit, std::string name) { unit.SetSortingLayerName(name); })
        .Method("SetColorFilter", &KUnit::SetColorFilter)
        .ReadOnly("colorFilter", &KUnit::GetColorFilter)
        .Method("SetFreeze", &KUnit::SetFreeze)
        .Method(
            "ImageRenderActive",
            [](KUnit& unit, bool show, std::optional<std::string> names) {
              unit.ImageRenderActive(show, names.value_or(""));
            },
            Defaults(nullptr))
        .Derived("shadow", &KUnit::HasShadow, &KUnit::SetShadow)
        // Drawing order and images.
        .Method("UpdateDepths", &KUnit::UpdateDepths)
        .Static("GetPartDepthOffset",
                [](int actionId, int dir, std::string partName) {
                  return KUnit::GetPartDepthOffset(actionId, dir, partName);
                })
        .ReadOnly("mainPartDepth", &KUnit::GetMainPartDepth)
        .Variable("MainPartDepthOffset", &KUnit::MainPartDepthOffset)
        .Method("SetImage", &KUnit::SetImage)
        .Method("SetImageBySprite", &KUnit::SetImageBySprite)
        .Method("Intersect", &KUnit::Intersect)
        // The head panel.
        .Method("SetHeadPanel", &KUnit::SetHeadPanel)
        .Method("SetHeadPanelPosition", &KUnit::SetHeadPanelPosition)
        .Method("SetHeadPanelScale", &KUnit::SetHeadPanelScale)
        .Method("UpdateHeadPanelScaleByParent", &KUnit::UpdateHeadPanelScaleByParent)
        .Method("FixHeadPanelPositionByScale", &KUnit::FixHeadPanelPositionByScale)
        .Method("ReleaseHeadPanel", &KUnit::ReleaseHeadPanel)
        .ReadOnly("headPanel", &KUnit::GetHeadPanel)
        // Life.
        .Method("Reset", &KUnit::Reset)
        .Method("Dispose", &KUnit::Dispose);

}  // namespace
}  // namespace lantern
