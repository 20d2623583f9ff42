// The scene's pool of idle 2D effects, and the effects that it places or launches for skills and scripts.
#include <algorithm>

#include "core/logger.h"
#include "core/services.h"
#include "world/effect/k_effect.h"
#include "world/motion/action_direction.h"
#include "world/scene/scene.h"
#include "world/tables/skill_rows.h"
#include "world/unit/unit.h"

namespace lantern {
namespace {

constexpr size_t kPoolSize = 10;

struct TargetType {
  static constexpr int UNITS = 1, POSITIONS = 2;
};

// Going through unsigned makes the shift bring in zeros, and the int16_t cast then restores the
// sign of x. 0xFFFE0064 unpacks to x -2 and y 100.
Vector2 UnpackPosition(int packed) {
  const auto bits = static_cast<uint32_t>(packed);
  return {static_cast<float>(static_cast<int16_t>(bits >> 16)), static_cast<float>(bits & 0xFFFF)};
}

}  // namespace

// Hands out the effect that has waited longest and forgets it; it is pooled again only through
// AddEffect. An effect from the pool has been used before, so callers load it anew.
std::shared_ptr<KEffect> KScene::GetEffect(int category) {
  if (category == EffectCategory::EFFECT_3D || _effects.empty()) return std::make_shared<KEffect>();
  std::shared_ptr<KEffect> effect = std::move(_effects.front());
  _effects.pop_front();
  return effect;
}

void KScene::AddEffect(const std::shared_ptr<KEffect>& effect) {
  // An effect that is already waiting is ignored, since two entries would hand the same object to
  // two users. The linear search stays short because the pool is capped.
  if (!effect || std::ranges::find(_effects, effect) != _effects.end()) return;
  if (_effects.size() >= kPoolSize) return effect->Dispose();
  _effects.push_back(effect);
}

std::shared_ptr<KEffect> KScene::CreateEffect(int effectId, int category, int dir, int targetUnitId, int x,
                                              int y) {
  std::shared_ptr<KEffect> effect = GetEffect(category);
  effect->Load(effectId, category, dir);
  effect->SetParent(targetUnitId, x, y, KEffect::kDepthOffset);
  return effect;
}

KScene::EffectArray KScene::EmitEffects(int effectId, int category, int posX, int posY, int targetType,
                                        const std::vector<int>& targets, int missileType, float missileSpeed,
                                        int hitEffectId, int hitEffectCategory, int missileOffsetY,
                                        int changeEffectParentUnitID) {
  return EmitEffects(effectId, category, posX, posY, targetType, targets, missileType, missileSpeed,
                     hitEffectId, hitEffectCategory, missileOffsetY, changeEffectParentUnitID, nullptr);
}

KScene::EffectArray KScene::EmitEffects(int effectId, int category, int posX, int posY, int targetType,
                                        const std::vector<int>& targets, int missileType, float missileSpeed,
                                        int hitEffectId, int hitEffectCategory, int missileOffsetY,
                                        int changeEffectParentUnitID, const EffectClaim& claim) {
  if (targets.empty()) return nullptr;
  // Starts with every slot null, so a target skipped below keeps its index and the result lines up
  // with `targets`.
  auto effects = std::make_shared<std::vector<std::shared_ptr<KEffect>>>(targets.size());
  for (size_t i = 0; i < targets.size(); ++i) {
    std::shared_ptr<KEffect::EmitTarget> target;
    int lockUnitId = 0;
    if (targetType == TargetType::UNITS) {
      // The lookup goes to the current scene in Services, which need not be the scene running this
      // method.
      if (!Services::scene || !Services::scene->GetUnit(targets[i])) continue;
      target = std::make_shared<KEffect::EmitTarget>(targets[i]);
      lockUnitId = targets[i];
    } else if (targetType == TargetType::POSITIONS) {
      const Vector2 point = UnpackPosition(targets[i]);
      target = std::make_shared<KEffect::EmitTarget>(static_cast<int>(point.x), static_cast<int>(point.y));
    } else {
      // An unknown target type is logged, yet an effect is still made, aimed at the start
      // position.
      Logger::Error("error emit effect target type ", targetType);
      target = std::make_shared<KEffect::EmitTarget>(posX, posY);
    }

    // The slot is filled before `claim` and the launch, so the array holds the effect even if it
    // finishes inside Emit.
    const std::shared_ptr<KEffect> effect = (*effects)[i] = GetEffect(category);
    if (claim) claim(effect);
    effect->Load(effectId, category, ActionDirection::NONE);
    // Read once, before the launch; only the POSITION case uses it.
    const Vector2 point = target->GetPosition();
    switch (missileType) {
      // The missile starts at posX, posY and gets the target object itself, not the point read
      // above. Offsets and parent are set before Emit because the flight may end within that call.
      case SkillEffectMissileType::MISSILE:
        effect->SetMissileOffsetY(missileOffsetY);
        effect->SetOffsetY(KEffect::kMissileOffsetY);
        effect->SetParent(changeEffectParentUnitID, posX, posY, KEffect::kDepthOffset);
        effect->Emit(missileSpeed, target, hitEffectId, hitEffectCategory, nullptr);
        break;
      case SkillEffectMissileType::POSITION:
        // With a parent unit, the effect sits at that unit's origin and the target's point goes
        // unused. With 0, it is placed at the point, converted to int by Saturate.
        if (changeEffectParentUnitID != 0) {
          effect->SetParent(changeEffectParentUnitID, 0, 0, KEffect::kDepthOffset);
        } else {
          effect->SetParent(0, Saturate(point.x), Saturate(point.y), KEffect::kDepthOffset);
        }
        effect->Play(false);
        break;
      case SkillEffectMissileType::LOCK:
        // lockUnitId is nonzero only for unit targets; for the others the effect is placed with
        // parent 0 at 0, 0.
        effect->SetParent(lockUnitId, 0, 0, KEffect::kDepthOffset);
        effect->Play(false);
        break;
      // An effect of another missile type stays loaded but is neither placed nor played, and is
      // still returned in its slot.
      default: break;
    }
  }
  return effects;
}

}  // namespace lantern
