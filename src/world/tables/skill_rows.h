// The rows of skills, and the timelines of their effects and sounds.
#pragma once

#include "world/tables/table_manager.h"

namespace lantern {

struct EffectCategory {
  // Every value but the first means particles.
  static constexpr int EFFECT_2D = 1, EFFECT_3D = 2;
};

struct SkillEffectType {
  static constexpr int SELF = 1, DIRECTION = 2, MISSILE = 3;
};

struct SkillEffectMissileType {
  static constexpr int MISSILE = 1, POSITION = 2, LOCK = 3;
};

struct SkillEffectCFG {
  int index = 0;  // the frame of the cast at which it starts
  float time = 0;
  int category = 0;
  int effectID = 0;  // of a RoleResCFG for a 2D effect, else of an EffectResCFG
  int effectType = 0;
  float animTime = 0;
  int missileType = 0;
  int missileSpeed = 0;
  bool isBackEffect = false;
  int missileHitCategory = 0;
  int missileHitEffectID = 0;
};

struct SkillSoundCFG {
  int index = 0;
  float time = 0;
  int soundId = 0;
};

// How a skill looks and sounds.
struct SkillResCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "SkillResCFG";
  void FillData(const TableLine& line) override;

  const std::vector<SkillEffectCFG>& GetSkillEffectCfgs() const;
  const std::vector<SkillSoundCFG>& GetSkillSoundCfgs() const { return _soundCfgs; }

  std::string Desc;
  int Action = 0;
  std::vector<std::string> Effect, Sounds;

 private:
  // Built on first use, since it needs tables that are read later.
  mutable std::optional<std::vector<SkillEffectCFG>> _effectCfgs;
  std::vector<SkillSoundCFG> _soundCfgs;
};

struct SkillCFG : ITxtDataTable {
  static constexpr std::string_view kTableName = "SkillCFG";
  void FillData(const TableLine& line) override;

  // Null, with a warning, when the row is missing.
  Row<SkillResCFG> GetSkillResCfg() const;
  float GetCdTimeSecond() const { return static_cast<float>(CD) / 1000; }
  float GetPubCDTimeSecond() const { return static_cast<float>(CDPub) / 1000; }
  bool IsMax() const { return UpgradeID == 0; }
  bool HasSkillEffect() const { return SkillResID != 0; }
  bool IsSelfPositionSkill() const { return MinDis == 0 && MaxDis == 0; }
  bool IsSelfSkill() const;
  bool IsSelectTarget() const { return TargetSelect == 1; }
  bool IsSelectPosition() const { return TargetSelect == 2; }
  bool IsSelectDirection() const { return TargetSelect == 3; }
  bool IsDistanceSkill() const { return (IsSelectTarget() || IsSelectPosition()) && MaxDis > 0; }
  bool CheckDistance(int distance) const {
    return IsSelfPositionSkill() || (MinDis <= distance && distance <= MaxDis);
  }

  // The columns, in order. Times are milliseconds.
  int Quality = 0;
  std::string Name;
  std::string Icon;
  bool IsNeedTarget = false;
  bool IsShow = false;
  bool NeedCheck = false;
  bool UseDelay = false;
  int Predict = 0;
  std::string Desc;
  int Job = 0;
  int Lv = 0;
  int UpgradeID = 0;
  int NeedProficiency = 0;
  int NeedLv = 0;
  int Category = 0;
  int BookID = 0;
  int AtkType = 0;
  int NeedHP = 0;
  int NeedMP = 0;
  int NeedNuQi = 0;
  int CD = 0;
  int CDPub = 0;
  int CDType = 0;
  bool IsAuto = false;
  bool IsAutoRange = false;
  int AutoPriority = 0;
  int ReleaseType = 0;
  int TargetSelect = 0;
  int SpecialType = 0;
  int Shape = 0;
  int HandClientFun = 0;
  int MinDis = 0;
  int MaxDis = 0;
  int Range = 0;
  std::vector<int> TargetType;
  std::vector<int> TargetRelation;
  int AtkRateForRole = 0;
  int AtkRateForUnit = 0;
  int SkillResID = 0;
  int Sort = 0;
  int DmgDelay = 0;
  std::string ZhanShiNu;
  std::string ZhanShiJing;
  std::vector<int> PreiewID;
  std::string EffDes;
  std::string SpeEffDes;
  std::string Dialog;
  int DialogTime = 0;
  bool IsShake = false;
};

}  // namespace lantern
