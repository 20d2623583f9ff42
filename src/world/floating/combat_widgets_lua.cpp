// The members of a view that drive its boss health strip and its number roll-ups.
#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "ui/addressed_member.h"
#include "world/floating/atk_glide.h"
#include "world/floating/boss_bloodstrip.h"

namespace lantern {
namespace {

// An element without a strip is the script's mistake, and fails the call.
BossBloodstrip& StripOf(Transform& element) {
  auto* strip = element.GetHolon()->GetComponent<BossBloodstrip>();
  if (!strip) throw Error("{} has no BossBloodstrip", element.GetName());
  return *strip;
}

void InitBlood(Transform& element, int64_t current, int64_t max, int64_t perBar,
               std::vector<std::string> colors, std::string atlas, int size, float minFill, float maxFill) {
  StripOf(element).InitBlood(current, max, perBar, std::move(colors), std::move(atlas), size, minFill,
                             maxFill);
}

void ChangeBlood(Transform& element, int64_t last, int64_t current, int64_t max) {
  StripOf(element).ChangeBlood(last, current, max);
}

// Only a roll-up that becomes active starts; one that is running takes the new values for its next run.
void SetAtkGlide(AtkGlide& glide, int current, int added, float speed, int currentOffset, int addedOffset,
                 int startOffset) {
  glide.curval = current;
  glide.addval = added;
  glide.speed = speed;
  glide.OffsetCur = currentOffset;
  glide.OffsetAdd = addedOffset;
  glide.OffsetStart = startOffset;
  glide.GetHolon()->SetActive(true);
}

const Kind& kCombatWidgetMembers = Extend<ViewScript>()
                                       .Method("SetBossHpInitByOrgin", ByOrgin<InitBlood>)
                                       .Method("SetBossHpChangeBloodByOrgin", ByOrgin<ChangeBlood>)
                                       .Method("GetAtkGlide", ByName<Itself<AtkGlide>>)
                                       .Method("SetAtkGlide", ByName<SetAtkGlide>);

}  // namespace
}  // namespace lantern
