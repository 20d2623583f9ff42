// Touch picking: a touch or click that begins off the interface is tested against the units.
#include <optional>

#include "core/game_lua_helper.h"
#include "core/tool_utils.h"
#include "engine/base/clock.h"
#include "engine/host/input.h"
#include "engine/render/camera.h"
#include "world/scene/scene_walk.h"

namespace lantern {
namespace {

// The screen point of this frame's pick, if there is one, and whether there was any touch or click at all.
struct Press {
  bool any = false;
  std::optional<Vector2> pick;
};

Press ReadPress() {
  const std::span<const Touch> touches = Input::GetTouches();
  if (!touches.empty()) {
    const Touch& first = touches.front();
    if (first.phase == TouchPhase::Began && !ToolUtils::IsPointerOverUIObject())
      return {true, first.position};
    return {true, std::nullopt};
  }
  if (!Input::GetMouseButtonDown(MouseButton::Left)) return {};
  if (ToolUtils::IsPointerOverUIObject()) return {true, std::nullopt};
  return {true, Input::GetMousePosition()};
}

}  // namespace

void KScene::UpdateTouch() {
  const Press press = ReadPress();
  if (!press.any) return;
  GameLuaHelper::OnAnyTouch(Clock::Time());
  if (!press.pick || !_touchCallback) return;
  const Camera* camera = Camera::Main();
  if (!camera) return;

  const Vector3 world = camera->ScreenToWorldPoint({*press.pick, 0});
  UnitIdList hits;
  ForEachUnit([&](KUnit& unit) {
    if (!unit.Intersect(world)) return;
    if (!hits) hits = std::make_shared<std::vector<int>>();
    hits->push_back(unit.GetId());
  });
  const TouchCallback callback = _touchCallback;
  callback(world.x, -world.y, std::move(hits));
}

}  // namespace lantern
