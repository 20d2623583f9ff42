// A unit's skill casts, and the effects locked to it.
#include <algorithm>

#include "engine/reflect/describe.h"
#include "world/effect/casting_skill.h"
#include "world/effect/k_effect.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

// The initialiser does the work: it adds these methods to the members described for KUnit while
// statics are set up. The reference itself is not read here.
const Kind& kUnitEffectMembers = Extend<KUnit>()
                                     .Method("CastSkill", &KUnit::CastSkill)
                                     .Method("SetFixedEffectParent", &KUnit::SetFixedEffectParent)
                                     .Method("AddLockEffect", &KUnit::AddLockEffect)
                                     .Method("RemoveLockEffect", &KUnit::RemoveLockEffect);

}  // namespace

void KUnit::CastSkill(int skillId, int castingX, int castingY, int targetType, std::vector<int> targets,
                      UnitActionCallback callback, bool isEffectVisible, bool isStop, int missileOffsetY,
                      int changeSkillResId) {
  if (_disposed) return;
  // Ending the current action resets the casting skill, so this has to come before the new cast is
  // set up.
  if (isStop) Stop();
  _castingSkill->isEffectVisible = isEffectVisible;
  // This lets Update step the skill; Update clears it again once the skill reports that it is
  // idle.
  _skillBusy = true;
  _castingSkill->Cast(skillId, castingX, castingY, targetType, std::move(targets), std::move(callback),
                      missileOffsetY, changeSkillResId);
  SetFightingState();
}

void KUnit::SetFixedEffectParent(int unitID) { _castingSkill->changeEffectParentUnitID = unitID; }

// A null effect is stored like any other; the loops over the list skip it.
void KUnit::AddLockEffect(const std::shared_ptr<KEffect>& effect) { _lockEffect.push_back(effect); }

void KUnit::RemoveLockEffect(const std::shared_ptr<KEffect>& effect) {
  if (const auto found = std::ranges::find(_lockEffect, effect); found != _lockEffect.end())
    _lockEffect.erase(found);
}

void KUnit::ResetLockEffects() {
  // The list is moved out before the walk, so an effect that removes itself while it is reset
  // cannot upset the iteration.
  for (const std::shared_ptr<KEffect>& effect : std::exchange(_lockEffect, {})) {
    if (effect) effect->Reset();
  }
  // Drops whatever was locked to the unit while the others were being reset.
  _lockEffect.clear();
}

}  // namespace lantern
