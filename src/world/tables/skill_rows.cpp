/*
 * Fills the rows of skills and turns their packed effect and sound entries into timelines in
 * seconds. A SkillCFG names its SkillResCFG by ID, which is looked up at each call. Sound entries
 * need only their own text and are parsed while the row is filled. Effect entries also take a
 * length from the role or effect tables, so they are parsed at the first request and kept.
 */
#include "world/tables/skill_rows.h"

#include "core/globals.h"
#include "core/logger.h"
#include "engine/base/text_util.h"
#include "world/tables/resource_rows.h"

namespace lantern {
namespace {

float TimeOfFrame(int frame) { return static_cast<float>(frame) / KGlobals::FRAMEWORK_FPS; }

// A 2D effect lasts as long as its role's idle action, any other as long as its particle row says.
// A missing row or action gives 0.
float LengthOfEffect(int category, int id) {
  if (category != EffectCategory::EFFECT_2D) {
    const auto effect = FindRow<EffectResCFG>(id);
    return effect ? effect->GetMaxAnimTime() : 0;
  }
  const auto role = FindRow<RoleResCFG>(id);
  const auto action = role ? role->GetAction(RoleActionType::IDLE) : nullptr;
  return action ? action->GetMaxAnimTime() : 0;
}

// frame|category|id|type, then optionally |back, |missile type|speed and |hit category|hit id.
std::optional<SkillEffectCFG> ReadEffect(std::string_view element) {
  std::vector<int> pieces = ReadSubFields(element, 4);
  if (pieces.empty()) return std::nullopt;
  // Must run before the resize, after which there would always be a fifth piece. ReadSubFields
  // keeps one integer for each piece, so a size above four means that Split has a fifth too.
  const bool isBackEffect = pieces.size() > 4 && Split(element, '|')[4] == "1";
  // Pads the left-out options with 0 and cuts extras. So 10|1|2001|3|0|1|600 starts role 2001 at
  // frame 10 as a missile of type 1 with speed 600, and its hit category and hit ID are 0.
  pieces.resize(9);
  return SkillEffectCFG{.index = pieces[0],
                        .time = TimeOfFrame(pieces[0]),
                        .category = pieces[1],
                        .effectID = pieces[2],
                        .effectType = pieces[3],
                        .animTime = LengthOfEffect(pieces[1], pieces[2]),
                        .missileType = pieces[5],
                        .missileSpeed = pieces[6],
                        .isBackEffect = isBackEffect,
                        .missileHitCategory = pieces[7],
                        .missileHitEffectID = pieces[8]};
}

}  // namespace

void SkillResCFG::FillData(const TableLine& line) {
  line.Read("Desc", Desc);
  line.Read("Action", Action);
  line.Read("Effect", Effect);
  line.Read("Sounds", Sounds);
  for (const std::string& element : Sounds) {
    const std::vector<int> pieces = ReadSubFields(element, 2);
    if (!pieces.empty()) _soundCfgs.push_back({pieces[0], TimeOfFrame(pieces[0]), pieces[1]});
  }
}

// An effect whose row is missing stays in the list with animTime 0, while a malformed entry is
// dropped. The list keeps the order of the column.
const std::vector<SkillEffectCFG>& SkillResCFG::GetSkillEffectCfgs() const {
  if (_effectCfgs) return *_effectCfgs;
  _effectCfgs.emplace();
  for (const std::string& element : Effect) {
    if (const auto effect = ReadEffect(element)) _effectCfgs->push_back(*effect);
  }
  return *_effectCfgs;
}

// Cells are found by title, so a column missing from the text leaves its field at 0, false or
// empty. Without UpgradeID, for instance, every skill counts as IsMax.
void SkillCFG::FillData(const TableLine& line) {
  line.Read("Quality", Quality);
  line.Read("Name", Name);
  line.Read("Icon", Icon);
  line.Read("IsNeedTarget", IsNeedTarget);
  line.Read("IsShow", IsShow);
  line.Read("NeedCheck", NeedCheck);
  line.Read("UseDelay", UseDelay);
  line.Read("Predict", Predict);
  line.Read("Desc", Desc);
  line.Read("Job", Job);
  line.Read("Lv", Lv);
  line.Read("UpgradeID", UpgradeID);
  line.Read("NeedProficiency", NeedProficiency);
  line.Read("NeedLv", NeedLv);
  line.Read("Category", Category);
  line.Read("BookID", BookID);
  line.Read("AtkType", AtkType);
  line.Read("NeedHP", NeedHP);
  line.Read("NeedMP", NeedMP);
  line.Read("NeedNuQi", NeedNuQi);
  line.Read("CD", CD);
  line.Read("CDPub", CDPub);
  line.Read("CDType", CDType);
  line.Read("IsAuto", IsAuto);
  line.Read("IsAutoRange", IsAutoRange);
  line.Read("AutoPriority", AutoPriority);
  line.Read("ReleaseType", ReleaseType);
  line.Read("TargetSelect", TargetSelect);
  line.Read("SpecialType", SpecialType);
  line.Read("Shape", Shape);
  line.Read("HandClientFun", HandClientFun);
  line.Read("MinDis", MinDis);
  line.Read("MaxDis", MaxDis);
  line.Read("Range", Range);
  line.Read("TargetType", TargetType);
  line.Read("TargetRelation", TargetRelation);
  line.Read("AtkRateForRole", AtkRateForRole);
  line.Read("AtkRateForUnit", AtkRateForUnit);
  line.Read("SkillResID", SkillResID);
  line.Read("Sort", Sort);
  line.Read("DmgDelay", DmgDelay);
  line.Read("ZhanShiNu", ZhanShiNu);
  line.Read("ZhanShiJing", ZhanShiJing);
  line.Read("PreiewID", PreiewID);
  line.Read("EffDes", EffDes);
  line.Read("SpeEffDes", SpeEffDes);
  line.Read("Dialog", Dialog);
  line.Read("DialogTime", DialogTime);
  line.Read("IsShake", IsShake);
}

// An ID of 0 is looked up like any other, so ask HasSkillEffect first to avoid a needless warning.
Row<SkillResCFG> SkillCFG::GetSkillResCfg() const {
  auto row = FindRow<SkillResCFG>(SkillResID);
  if (!row) Logger::Warn("_skillResCfg == null, ID:", SkillResID);
  return row;
}

// Only the first entry of each list counts: with TargetSelect 1 and a TargetRelation of 1, a
// TargetType of 1,2 passes, while 2,1 or an empty list fails.
bool SkillCFG::IsSelfSkill() const {
  const auto startsWithOne = [](const std::vector<int>& list) { return !list.empty() && list.front() == 1; };
  return IsSelectTarget() && startsWithOne(TargetType) && startsWithOne(TargetRelation);
}

}  // namespace lantern
