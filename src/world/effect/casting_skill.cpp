#include "world/effect/casting_skill.h"

#include <algorithm>

#include "core/logger.h"
#include "core/services.h"
#include "engine/base/clock.h"
#include "world/audio/audio_manager.h"
#include "world/effect/k_effect.h"
#include "world/motion/action_direction.h"
#include "world/scene/scene.h"
#include "world/tables/skill_rows.h"

namespace lantern {
namespace {

constexpr float kTidyInterval = 1;

}  // namespace

void KCastingSkill::Cast(int skillId, int castingX, int castingY, int targetType, std::vector<int> targets,
                         UnitActionCallback callback, int missileOffsetY, int changeSkillResId) {
  _skillId = skillId;
  _castingPosX = castingX;
  _castingPosY = castingY;
  _targetType = targetType;
  _targets = std::move(targets);
  _missileOffsetY = missileOffsetY;
  _effectIndex = 0;
  _soundIndex = 0;
  _castingTime = Clock::Time();
  _skillResCfg = nullptr;

  _cfg = FindRow<SkillCFG>(skillId);
  if (!_cfg) return Logger::Error("Cast skill failed: skill ", skillId, " cfg not exist");
  const Row<SkillResCFG> own = _cfg->GetSkillResCfg();
  if (!own) {
    _cfg = nullptr;
    return Logger::Error("_cfg.skillResCfg == null");
  }
  _skillResCfg = changeSkillResId != 0 ? FindRow<SkillResCFG>(changeSkillResId) : own;
  _unit->PlayAction(own->Action, false, true, std::move(callback));
}

void KCastingSkill::Reset() {
  _skillId = 0;
  _cfg = nullptr;
}

void KCastingSkill::ResetSkill() {
  Reset();
  // Each reset may change the list through its callback.
  for (const std::shared_ptr<KEffect>& effect : std::exchange(_effects, {})) {
    if (effect) effect->Reset();
  }
  _effects.clear();
}

void KCastingSkill::ResetEffectCallBack(KEffect* effect) {
  const auto found = std::ranges::find_if(_effects, [&](const auto& entry) { return entry.get() == effect; });
  if (found != _effects.end()) _effects.erase(found);
}

void KCastingSkill::Update() {
  const float now = Clock::Time();
  if (now - _lastClearEffectTime > kTidyInterval) TidyEffects(now);
  if (!_cfg || !_skillResCfg) return;
  // Held: an effect's callback may start another cast, which replaces the rows.
  const Row<SkillResCFG> resource = _skillResCfg;
  const float elapsed = now - _castingTime;

  if (isEffectVisible) {
    const std::vector<SkillEffectCFG>& entries = resource->GetSkillEffectCfgs();
    while (_cfg && _skillResCfg == resource && _effectIndex < entries.size() &&
           elapsed >= entries[_effectIndex].time) {
      FireEffect(entries[_effectIndex++]);
    }
  }
  if (_isPlaySoundEffect && _cfg && _skillResCfg == resource) {
    const std::vector<SkillSoundCFG>& entries = resource->GetSkillSoundCfgs();
    for (; _soundIndex < entries.size() && elapsed >= entries[_soundIndex].time; ++_soundIndex) {
      if (Services::audioManager)
        Services::audioManager->PlayEffect(entries[_soundIndex].soundId, false, true, _unit->GetHolon(),
                                           nullptr);
    }
  }
}

// From the last to the first: an effect that has ended is reset once, and its reset callback takes it out.
void KCastingSkill::TidyEffects(float now) {
  _lastClearEffectTime = now;
  const std::vector<std::shared_ptr<KEffect>> entries = _effects;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    const std::shared_ptr<KEffect>& effect = *entry;
    if (effect && effect->IsActive()) continue;
    if (effect) {
      try {
        effect->Reset();
      } catch (const std::exception& error) {
        Logger::Excepation("casting skill remove effect", error);
      }
    }
    // An effect whose callback was taken out by an earlier reset is still here.
    if (const auto found = std::ranges::find(_effects, effect); found != _effects.end())
      _effects.erase(found);
  }
}

void KCastingSkill::FireEffect(const SkillEffectCFG& entry) {
  const std::shared_ptr<KScene> scene = _unit->GetScene();
  if (!scene) return;
  switch (entry.effectType) {
    case SkillEffectType::SELF:
    case SkillEffectType::DIRECTION: {
      const int dir = entry.effectType == SkillEffectType::SELF ? ActionDirection::NONE : _unit->GetDir();
      const std::shared_ptr<KEffect> effect =
          scene->CreateEffect(entry.effectID, entry.category, dir, _unit->GetId(), 0, 0);
      Track(effect);
      effect->Play(false);
      break;
    }
    case SkillEffectType::MISSILE: {
      // Tracked before the launch: a missile that starts on its target lands and goes back to the pool inside
      // the call, and its reset takes it out of the list again. Another slot may get it back from the pool.
      const auto effects = scene->EmitEffects(
          entry.effectID, entry.category, _castingPosX, _castingPosY, _targetType, _targets,
          entry.missileType, static_cast<float>(entry.missileSpeed), entry.missileHitEffectID,
          entry.missileHitCategory, _missileOffsetY, changeEffectParentUnitID,
          [this](const std::shared_ptr<KEffect>& effect) { Track(effect); });
      if (effects) {
        for (const std::shared_ptr<KEffect>& effect : *effects) {
          if (!effect) _effects.push_back(nullptr);
        }
      }
      break;
    }
    default: break;
  }
}

void KCastingSkill::Track(const std::shared_ptr<KEffect>& effect) {
  if (effect) {
    effect->resetCallback = {this, &KCastingSkill::ResetEffectCallBack};
    effect->disposeCallback = {this, &KCastingSkill::ResetEffectCallBack};
  }
  _effects.push_back(effect);
}

}  // namespace lantern
