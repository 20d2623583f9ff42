// The action and direction state machine that each framework step applies to the parts.
#include "engine/base/clock.h"
#include "world/animation/animator.h"
#include "world/effect/casting_skill.h"
#include "world/tables/resource_rows.h"
#include "world/tables/skill_rows.h"
#include "world/unit/unit.h"

namespace lantern {

// This only records the wish; UpdateAction applies it at the next step. It also releases a locked
// frame, so whoever wants a lock has to set it after this call.
void KUnit::RequestAction(int action, bool loop, bool replay, UnitActionCallback callback) {
  _nextActionId = action;
  _loop = loop;
  _replayFlag = replay;
  _lockFrameFlag = false;
  _lockFrameIndex = 0;
  // A callback still pending is dropped uncalled.
  _actionCallback = std::move(callback);
}

void KUnit::SetIdleActionId(int action) {
  _idleActionId = action;
  // The new idle action is requested at once, whatever is playing, but loop, replay and the
  // pending callback stay as they are.
  _nextActionId = action;
}

void KUnit::SetFightingState() {
  // With a state time of 3 at clock 10 the end is 13, and until then Idle chooses PREPARE. An end
  // of 0 means that there is no fighting state to run out.
  _fightingStateEndTime = _fightingStateTime > 0 ? Clock::Time() + _fightingStateTime : 0;
}

void KUnit::PlayAction(int action, bool loop, bool replay, UnitActionCallback callback) {
  RequestAction(action, loop, replay, std::move(callback));
}

void KUnit::Idle() {
  // Once DEAD has been applied, idling cannot wake the unit; another action has to be requested
  // through PlayAction.
  if (_actionId == RoleActionType::DEAD) return;
  const bool fighting = _fightingStateEndTime > Clock::Time();
  RequestAction(fighting ? RoleActionType::PREPARE : _idleActionId, true, false, nullptr);
}

void KUnit::Die(bool dead) {
  RequestAction(RoleActionType::DEAD, false, false, nullptr);
  _nextBeAttackTime = 0;
  if (dead) {
    _lockFrameFlag = true;
    _lockFrameIndex = -1;
  }
}

void KUnit::BeAttacked(int skillId) {
  if (const Row<SkillCFG> skill = FindRow<SkillCFG>(skillId)) {
    // The delay is in milliseconds: 250 schedules the reaction a quarter of a second from now. A
    // later hit replaces the time, and an unknown skill leaves it alone.
    _nextBeAttackTime = Clock::Time() + static_cast<float>(skill->DmgDelay) / 1000;
  }
}

void KUnit::ResetAction() {
  // Cleared first, so that a skill cast from the callback keeps its effects and sounds.
  _castingSkill->Reset();
  // The callback leaves its field before it runs, so it can request an action with a callback of
  // its own, and a nested reset does not call it twice.
  if (const UnitActionCallback callback = std::exchange(_actionCallback, nullptr)) callback(_actionId);
  if (_nextActionId == 0) Idle();
}

void KUnit::Update() {
  if (_disposed) return;
  UpdateAction();
  // Applying the action may run callbacks that dispose the unit, hence the second check.
  if (_disposed || !_skillBusy) return;
  _castingSkill->Update();
  _skillBusy = !_castingSkill->IsIdle();
}

void KUnit::UpdateAction() {
  const float now = Clock::Time();
  if (_actionId == RoleActionType::PREPARE && _fightingStateEndTime != 0 && _fightingStateEndTime < now)
    Idle();
  if (_nextBeAttackTime != 0 && now > _nextBeAttackTime) {
    _nextBeAttackTime = 0;
    RequestAction(RoleActionType::BE_ATTACK, false, true, nullptr);
    SetFightingState();
  }

  // A locked action comes before a requested one, and with neither the current one stays: lock 0,
  // request 0 and current 4 give 4, which still goes on if the direction changed.
  const int target = _lockActionId != 0 ? _lockActionId : _nextActionId != 0 ? _nextActionId : _actionId;
  const bool loop = _loop || _lockActionId != 0;
  if (target == _actionId && _nextDir == _dir && !_replayFlag) return;

  if (!_parts.empty()) {
    // Parts may be removed by a frame callback meanwhile; walk the ones present at the start.
    const std::vector<PartPtr> parts = _parts;
    Frames frames;
    // The main part goes first because the first part that reloads with frames fills the list that
    // the others then share.
    if (_mainPart) UpdatePart(_mainPart, frames, target, _nextDir, loop);
    for (const PartPtr& part : parts) {
      if (part != _mainPart) UpdatePart(part, frames, target, _nextDir, loop);
    }
    if (_shadowPart && _shadowPart->animator) {
      const bool facesLeft = _nextDir >= 6 && _nextDir <= 8;
      _shadowPart->animator->SetSkew(facesLeft ? -0.5f : 0.5f);
    }
  }
  _actionId = target;
  _dir = _nextDir;
  _replayFlag = false;
  // A request counts once. ResetAction reads 0 here as "nothing else was asked for" and lets the
  // unit idle.
  _nextActionId = 0;
}

}  // namespace lantern
