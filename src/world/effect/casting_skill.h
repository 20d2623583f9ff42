// The timeline of the skill that a unit casts: it fires the skill's effects and sounds at their frames and
// tidies up the effects that it made.
#pragma once

#include <memory>
#include <vector>

#include "world/tables/table_manager.h"
#include "world/unit/unit.h"

namespace lantern {

class KEffect;
struct SkillCFG;
struct SkillResCFG;

// Owned by its unit, which steps it at the end of its own step. Times are game time from the cast; the lists
// count frames of 1/30 s.
class KCastingSkill : public std::enable_shared_from_this<KCastingSkill> {
 public:
  explicit KCastingSkill(KUnit& unit) : _unit(&unit) {}
  KCastingSkill(const KCastingSkill&) = delete;

  bool IsPlaySoundEffect() const { return _isPlaySoundEffect; }
  void SetPlaySoundEffect(bool play) { _isPlaySoundEffect = play; }

  // Asks the unit for the skill's action; `changeSkillResId` swaps only the effects and sounds.
  void Cast(int skillId, int castingX, int castingY, int targetType, std::vector<int> targets,
            UnitActionCallback callback, int missileOffsetY, int changeSkillResId);
  // Stops the timeline; the effects made so far play on.
  void Reset();
  // Stops the timeline and resets every effect that it made.
  void ResetSkill();
  void Update();
  // No timeline runs and no effect is tracked, so a step would only keep the tidying's clock.
  bool IsIdle() const { return !(_cfg && _skillResCfg) && _effects.empty(); }
  int GetSkillId() const { return _skillId; }

  bool isEffectVisible = false;
  int changeEffectParentUnitID = 0;  // when set, emitted effects hang on this unit

 private:
  void ResetEffectCallBack(KEffect* effect);
  void TidyEffects(float now);
  void FireEffect(const struct SkillEffectCFG& entry);
  void Track(const std::shared_ptr<KEffect>& effect);

  KUnit* _unit;
  int _skillId = 0;
  float _castingTime = 0;
  Row<SkillCFG> _cfg;
  Row<SkillResCFG> _skillResCfg;
  int _castingPosX = 0;
  int _castingPosY = 0;
  int _targetType = 0;
  std::vector<int> _targets;
  size_t _effectIndex = 0;
  size_t _soundIndex = 0;
  bool _isPlaySoundEffect = true;
  std::vector<std::shared_ptr<KEffect>> _effects;  // null slots stand for targets that were gone
  float _lastClearEffectTime = 0;
  int _missileOffsetY = 0;
};

}  // namespace lantern
