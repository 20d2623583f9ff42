// Where a unit stands, how it moves, and the camera follow that the main unit drives.
#include "engine/tween/tweens.h"
#include "world/scene/scene.h"
#include "world/tables/resource_rows.h"
#include "world/unit/unit.h"

namespace lantern {

void KUnit::MoveTo(Vector2 pos) {
  _pos = pos;
  if (_mainUnit) {
    if (const std::shared_ptr<KScene> scene = GetScene()) scene->OnMainUnitMove(pos);
  }
  if (Transform* own = GetTransform()) own->SetPosition({pos.x, -pos.y, 0});
}

void KUnit::MoveTo(int x, int y) {
  KillMove(true);
  MoveTo(Vector2(static_cast<float>(x), static_cast<float>(y)));
}

void KUnit::SetMainUnit(bool mainUnit) {
  _mainUnit = mainUnit;
  if (mainUnit) MoveTo(_pos);
}

void KUnit::KillMove(bool complete) {
  if (const TweenPtr move = std::exchange(_movingTweener, nullptr)) move->Kill(complete);
}

void KUnit::TweenMoveTo(Vector2 pos, float moveTime, UnitTweenCallback callback, int actionId, bool loop) {
  if (_disposed) return;
  // The old move jumps to its end and calls back, which may well start a move of its own. This request
  // supersedes that one too.
  KillMove(true);
  KillMove(false);

  using Place = void (KUnit::*)(Vector2);
  TweenPtr move = Tweens::Between<Vector2>(_pos, pos, moveTime, {this, static_cast<Place>(&KUnit::MoveTo)});
  move->SetEase(Ease::Linear);
  move->OnComplete(
      [weak = weak_from_this(), tween = std::weak_ptr<Tween>(move), callback = std::move(callback)] {
        const std::shared_ptr<KUnit> unit = weak.lock();
        if (!unit) return;
        if (unit->_movingTweener == tween.lock()) unit->_movingTweener = nullptr;
        unit->Idle();
        if (callback) callback();
      });
  _movingTweener = std::move(move);
  RequestAction(actionId != 0 ? actionId : RoleActionType::RUN, loop, false, nullptr);
}

void KUnit::Stop() {
  KillMove(true);
  ResetAction();
}

}  // namespace lantern
