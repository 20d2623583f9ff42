/*
 * Feeds small text tables to a fresh table manager and checks the typed rows that come back. One
 * test pins how cells are parsed, the next how rows reach each other through the IDs in their
 * cells. The last registers thousands of damaged variants and ignores the results, since finishing
 * without a crash or an exception is the check. Tables are registered by name and rows are then
 * looked up by type and ID, so a test registers before it calls FindRow.
 */
#include <gmock/gmock.h>

#include "world/tables/depth_rows.h"
#include "world/tables/resource_rows.h"
#include "world/tables/skill_rows.h"

namespace lantern {
namespace {

using testing::ElementsAre;

// The manager is a shared static, so each test gets a new one and drops it afterwards; otherwise
// tables registered by one test would still be found by the next.
class ConfigTables : public testing::Test {
 protected:
  ConfigTables() { Services::tableManager = std::make_shared<TableManager>(); }
  ~ConfigTables() override { Services::tableManager = nullptr; }

  static void Register(std::string_view name, std::string_view text) {
    Services::tableManager->RegisterTxtTables(name, text);
  }
};

TEST_F(ConfigTables, CellsAreReadByTitleAndForgiveBadData) {
  // The first line holds the titles, here after a byte order mark, and the second is skipped
  // whatever it holds, so ID 9 is not found. Of two rows with ID 1 the later wins, and of two CD
  // columns the last, 1500 and not 5. Only \r\n ends a row, which lets a name contain \n. The ID
  // "x" reads as 0, and so does a CD too large for an int.
  Register("SkillCFG",
           "\xEF\xBB\xBFID\tName\tIsShow\tCD\tTargetType\tCD\r\n"
           "9\tskipped\r\n"
           "1\told\r\n"
           " 1 \t fire\nball\t1\t5\t5,,7\t 1500 \r\n"
           "x\t\t 1\t\t\t99999999999\r\n"
           "\r\n");
  const auto skill = FindRow<SkillCFG>(1);
  EXPECT_EQ(skill->Name, " fire\nball");
  EXPECT_TRUE(skill->IsShow);
  // CD is in milliseconds: 1500 gives 1.5.
  EXPECT_EQ(skill->GetCdTimeSecond(), 1.5f);
  EXPECT_THAT(skill->TargetType, ElementsAre(5, 0, 7));
  // Numbers may have blanks around them, as the ID " 1 " shows, but a flag may not: " 1" reads as
  // false.
  EXPECT_FALSE(FindRow<SkillCFG>(0)->IsShow);
  EXPECT_EQ(FindRow<SkillCFG>(0)->CD, 0);
  EXPECT_FALSE(FindRow<SkillCFG>(9));

  // With bare \n the whole text is a single title line, so there is no row 1. A table name that no
  // row type uses must be accepted without an exception.
  Register("AudioResCFG", "ID\nskipped\n1\n");
  Register("NoSuchRow", "ID\r\n\r\n1");
  EXPECT_FALSE(FindRow<AudioResCFG>(1));
}

TEST_F(ConfigTables, RowsFollowTheirReferences) {
  // Items are split at commas and their numbers at bars. "oops" and "1|2" are dropped as
  // incomplete, which leaves two effects.
  Register("SkillResCFG", "ID\tEffect\tSounds\r\n\r\n1\t30|1|57|1,15|2|4|3|1|3|600|2|4,oops,1|2\t3|8\r\n");
  // An action lists its sounds as frame|sound, an effect as sound|frame. The same text "12|5"
  // therefore means sound 5 at frame 12 here, and sound 12 at frame 5 in EffectResCFG. The last
  // row needs no line end.
  Register("ActionResCFG",
           "ID\tMaxFrame\tSounds\tWidth\tHeight\tOffsetX\tOffsetY\r\n\r\n10\t29\t12|5\t5\t8\t1\t2");
  Register("EffectResCFG", "ID\tTime\tSounds\r\n\r\n4\t1000\t12|5");
  // Action 1 leads to row 10 of ActionResCFG. Action 2 names row 11, which does not exist, so it
  // has no URL.
  Register("RoleResCFG", "ID\tType\tActions\r\n\r\n57\t2\t1|10,2|11");

  const auto role = FindRow<RoleResCFG>(57);
  EXPECT_EQ(role->GetActionUrl(1, 3), "res/android/assets/action/2/57/57_1_3.ab");
  EXPECT_FALSE(role->GetActionUrl(2, 3));
  // The offsets are subtracted: x is -(5 / 2) - 1 = -3 in whole numbers, and y is -8 - 2 = -10.
  EXPECT_EQ(role->GetAction(1)->GetRect(), (Rect{-3, -10, 5, 8}));
  EXPECT_EQ(role->GetAction(1)->GetSoundIDByFrame(12), 5);
  EXPECT_EQ(FindRow<EffectResCFG>(4)->GetSoundIDByFrame(5), 12);
  // 1000 ms at 30 frames a second are 30 frames, and the last one, counted from 0, is 29.
  EXPECT_EQ(FindRow<EffectResCFG>(4)->GetMaxFrame(), 29);

  const auto& effects = FindRow<SkillResCFG>(1)->GetSkillEffectCfgs();
  // Stops the test here on a mismatch, because the next lines index the list.
  ASSERT_EQ(effects.size(), 2);
  // The second field is the first in seconds, at 30 frames a second: 30 gives 1.0 and 15 gives
  // 0.5. Numbers left out at the end get defaults, 1.0 for the sixth field and 0 or false after
  // it.
  EXPECT_THAT(effects[0], testing::FieldsAre(30, 1.0f, 1, 57, 1, 1.0f, 0, 0, false, 0, 0));
  EXPECT_THAT(effects[1], testing::FieldsAre(15, 0.5f, 2, 4, 3, 1.0f, 3, 600, true, 2, 4));
}

// Every kind of row reads damaged tables, and what follows their references copes with what it finds.
TEST_F(ConfigTables, DamagedTablesNeverCrash) {
  const std::vector<std::pair<std::string_view, std::string>> tables = {
      {"SkillCFG", "ID\tName\tCD\tSkillResID\tTargetType\r\n\r\n1\tfire\t1500\t1\t5,6\r\n"},
      {"SkillResCFG", "ID\tEffect\tSounds\r\n\r\n1\t30|1|57|1,15|2|4|3|1|3|600|2|4\t3|8\r\n"},
      {"ActionResCFG",
       "ID\tMaxFrame\tFrames\tSounds\tWidth\tHeight\tOffsetX\tOffsetY\r\n\r\n10\t29\t2,3\t12|"
       "5\t5\t8\t1\t2\r\n"},
      {"EffectResCFG", "ID\tFileName\tTime\tSounds\r\n\r\n4\tfire\t1000\t12|5\r\n"},
      {"RoleResCFG", "ID\tType\tActions\r\n\r\n57\t2\t1|10,2|11\r\n"},
      {"AudioResCFG", "ID\tType\tFileName\r\n\r\n3\t1\thit\r\n"},
      {"PartDepthCFG", "ID\tOrder\r\n\r\n1\tbody,head,weapon\r\n"},
      {"ActionDirectionDepthCFG", "ID\tDesc\tNONE\tUP\r\n\r\n1\twalk\t1\t1\r\n"},
  };
  const auto useEverything = [] {
    // These are the IDs used in the tables above, and 0, which an unreadable ID turns into. A new
    // table with another ID needs it added here, or its row is never used.
    for (const int id : {0, 1, 3, 4, 10, 57}) {
      if (const auto skill = FindRow<SkillCFG>(id)) {
        skill->GetCdTimeSecond();
        skill->IsSelfSkill();
        if (const auto resource = skill->GetSkillResCfg()) resource->GetSkillEffectCfgs();
      }
      if (const auto role = FindRow<RoleResCFG>(id)) {
        // The actions are used without a null check, so GetActions must leave out those whose row
        // is missing, such as 2|11.
        for (const auto& [number, action] : role->GetActions()) {
          role->GetActionUrl(number, 3);
          action->GetMaxAnimTime();
          action->GetRect();
          action->GetSoundIDByFrame(12);
        }
      }
      if (const auto effect = FindRow<EffectResCFG>(id)) {
        effect->GetMaxFrame();
        effect->GetSoundIDByFrame(5);
      }
      if (const auto audio = FindRow<AudioResCFG>(id)) audio->GetAudioUrl();
      if (const auto depth = FindRow<PartDepthCFG>(id)) depth->GetDepthOrder("head");
      if (const auto depth = FindRow<ActionDirectionDepthCFG>(id)) depth->GetPartDepthId(id);
    }
  };
  // While SkillCFG is being damaged none of the other tables is registered yet, so references into
  // absent tables are tried too.
  for (const auto& [name, whole] : tables) {
    for (size_t at = 0; at < whole.size(); ++at) {
      // Puts each separator, a sign, a digit and a byte that is invalid in UTF-8 at every
      // position. For example, 1500 becomes -500, and the reference 1|10 becomes 1|90.
      for (const char replacement : std::string_view("\t\r\n|,-9\xFF")) {
        std::string changed = whole;
        changed[at] = replacement;
        Register(name, changed);
        useEverything();
      }
      // Cuts the table short at every length, from empty text to all but the last byte.
      Register(name, whole.substr(0, at));
      useEverything();
    }
  }
  for (const std::string_view name : {"RoleResCFG", "ActionResCFG", "SkillResCFG", "SkillCFG"}) {
    // One text serves all four row types, as each finds some of its own columns in it: numbers
    // beyond or at the limits of an int, a negative reference and items made of bars alone. The
    // others have no titles, no text or only empty cells.
    for (const std::string_view hostile : {"ID\tActions\tEffect\tFrames\tCD\r\n\r\n57\t99999999999|-1\t||||||"
                                           "|||||\t-2147483648\t2147483647\r\n",
                                           "\r\n", "", "\t\t\t\r\n\r\n\t\t\t"}) {
      Register(name, hostile);
      useEverything();
    }
  }
}

}  // namespace
}  // namespace lantern
