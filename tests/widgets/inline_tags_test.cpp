#include "widgets/inline_text/inline_tags.h"

#include <gtest/gtest.h>

#include "engine/text/unicode.h"

namespace lantern {
namespace {

// Each match as "start+length:group1|group2|group3|group4".
std::string Describe(std::string_view text) {
  const std::u16string units = ToUtf16(text);
  std::string out;
  for (const InlineTag& tag : FindInlineTags(units)) {
    if (!out.empty()) out += " ";
    out += std::to_string(tag.start) + "+" + std::to_string(tag.length) + ":";
    for (size_t i = 0; i < tag.groups.size(); ++i) out += (i ? "|" : "") + ToUtf8(tag.groups[i]);
  }
  return out;
}

TEST(InlineTags, MatchLazilyAndInOrderOfStart) {
  const struct {
    const char* text;
    const char* matches;
  } cases[] = {
      {"[-12#Join06FF00FF][1]", "0+21:-12|Join|06FF00FF|1"},
      {"你好[#smile]", "2+8:smile|||"},
      {"[#a][#b]", "0+4:a||| 4+4:b|||"},
      {"[#]]", "0+4:]|||"},  // a name holds at least one character
      {"<200#201#image_chat_voice><12|x|0|B>", "0+36:200|201|image_chat_voice|12|x|0|B"},
      {
          "<#>#x><>",
          "",
      },
      {"<##x><>", "0+7:||x|"},
      {"[-#ab12345678][p q]", ""},                                    // no white space in a payload
      {"[-1#a[-2#Join06FF00FF][1]", "0+25:-1|a[-2#Join|06FF00FF|1"},  // the text is as short as it can be
      {"[-3#x0000000][1] [-3#y00000000][2]", "0+34:-3|x0000000][1] [-3#y|00000000|2"},
      {"[-1#你好世界你好世界好][1]",
       "0+17:-1|你|好世界你好世界好|1"},  // letters beyond ASCII are word characters
      {"[#x][-1#Go06FF00FF][1]<200#1#t><p>", "0+4:x||| 4+18:-1|Go|06FF00FF|1 22+12:200|1|t|p"},
      {"[-1#[#e]00000000][]", "0+19:-1|[#e]|00000000| 4+4:e|||"},  // kinds may overlap; the text decides
      {"plain text [ < > ]", ""},
  };
  for (const auto& [text, matches] : cases) EXPECT_EQ(Describe(text), matches) << text;
}

// Chat text comes from other players: these would take quadratic time to a backtracking matcher.
TEST(InlineTags, LongHostileLinesFinish) {
  std::string openers, repeated;
  for (int i = 0; i < 100000; ++i) openers += "[-1#<1#2#[#";
  EXPECT_EQ(Describe(openers), "");
  for (int i = 0; i < 50000; ++i) repeated += "[-1#aaaaaaaa][ ";
  EXPECT_EQ(FindInlineTags(ToUtf16(repeated)).size(), 0u);
  EXPECT_EQ(Describe(repeated + "aaaaaaaa][z]").substr(0, 5), "0+750");
}

}  // namespace
}  // namespace lantern
