/*
 * Pins down how text turns into numbers and back, and how strings are split, trimmed and converted
 * between encodings. Parsers give an empty optional for text they refuse, while the writers are
 * compared with exact strings, so a change in rounding or in the switch to exponents shows up
 * here.
 */
#include "engine/base/number_text.h"

#include <cmath>

#include <gmock/gmock.h>

#include "engine/base/text_util.h"
#include "engine/text/unicode.h"

namespace lantern {
namespace {

using namespace std::string_view_literals;
using testing::ElementsAre;

TEST(NumberText, ParsesOnlyWholeNumbers) {
  EXPECT_EQ(ParseInt(" +12\r\n"), 12);
  EXPECT_EQ(ParseInt("-2147483648"), -2147483648);
  // This is 2^53 + 1, which a double can't hold, so a parser that went through floating point
  // would return a neighbour.
  EXPECT_EQ(ParseInt64("9007199254740993"), 9007199254740993);
  for (const char* text : {"", " ", "+", "+-1", "1.0", "1 2", "0x10", "2147483648"})
    EXPECT_FALSE(ParseInt(text)) << text;

  EXPECT_EQ(ParseFloat(" -.5e1 "), -5);
  EXPECT_EQ(ParseDouble("-Infinity"), -INFINITY);
  // The short spelling "inf" is refused although "-Infinity" is accepted above, and 1e99 is
  // refused because it exceeds the range of float.
  for (const char* text : {"", "1,5", "1e", "inf", "nan", "1e99"}) EXPECT_FALSE(ParseFloat(text)) << text;

  EXPECT_EQ(ParseHex("fF"), 255u);
  EXPECT_FALSE(ParseHex("#F"));
  EXPECT_EQ(ParseBool(" TRUE"), true);
  EXPECT_FALSE(ParseBool("1").has_value());
}

TEST(NumberText, WritesEachForm) {
  // NumberText rounds a float to 7 significant digits, so 1234567 stays plain and 12345678 takes
  // an exponent. ShortestText keeps enough digits to read the same value back. FixedText rounds
  // halves away from zero, judged by the decimal digits: 1.005 gives 1.01 although the stored
  // double lies slightly below it. A result that rounds to zero loses its minus sign.
  const std::pair<std::string, const char*> cases[] = {
      {NumberText(0.1f), "0.1"},
      {NumberText(1 / 3.0f), "0.3333333"},
      {NumberText(1234567.0f), "1234567"},
      {NumberText(12345678.0f), "1.234568E+07"},
      {NumberText(0.1 + 0.2), "0.3"},
      {NumberText(0.0001), "0.0001"},
      {NumberText(-0.00001), "-1E-05"},
      {NumberText(1500.0), "1500"},
      {NumberText(-0.0), "0"},
      {NumberText(NAN), "NaN"},
      {ShortestText(0.1 + 0.2), "0.30000000000000004"},
      {ShortestText(16777216.0f), "16777216"},
      {FixedText(2.5, 0), "3"},
      {FixedText(-0.125, 2), "-0.13"},
      {FixedText(1.005, 2), "1.01"},
      {FixedText(99.96, 1), "100.0"},
      {FixedText(0.005, 2), "0.01"},
      {FixedText(0.5, 0), "1"},
      {FixedText(-0.0004, 2), "0.00"},
      {FixedText(1e20, 1), "100000000000000000000.0"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(TextUtil, SplitsAndTrims) {
  EXPECT_THAT(Split("5,,7,", ','), ElementsAre("5", "", "7", ""));
  // The separator counts as a whole, so the lone line feed between b and c doesn't split.
  EXPECT_THAT(Split("a\r\n\r\nb\nc", "\r\n", EmptyPieces::Drop), ElementsAre("a", "b\nc"));
  EXPECT_THAT(SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
  EXPECT_EQ(Trim(" \t"), "");
  EXPECT_EQ(ToLower("Bag背包"), "bag背包");
  // Inserted text isn't searched again; otherwise replacing "a" with "aa" would never end.
  EXPECT_EQ(ReplaceAll("aXa", "a", "aa"), "aaXaa");
}

TEST(Unicode, ConvertsAndReplacesWhatIsInvalid) {
  EXPECT_EQ(ToUtf16("a你😀"), u"a你😀");
  EXPECT_EQ(ToUtf8(u"a你😀"), "a你😀");
  EXPECT_EQ(Utf16Length("a你😀"), 4u);
  EXPECT_EQ(ToUtf8(u"😀"sv.substr(0, 1)), "\uFFFD");
  // The literal is broken up because a and b are hex digits and would be read into the escape
  // before them. A cut-off sequence becomes one replacement character, and so does the three-byte
  // encoding of a surrogate.
  EXPECT_EQ(ToValidUtf8("\xFF"
                        "a\xE4\xBD"
                        "b\xED\xA0\x80\xE4"),
            "\uFFFDa\uFFFDb\uFFFD\uFFFD");

  // The last file's mark begins with the same FF FE as UTF-16, so the longer mark has to be tried
  // first. The sv suffix keeps the zero bytes inside the literals.
  for (const std::string_view file :
       {"\xEF\xBB\xBF你"sv, "\xFF\xFE\x60\x4F"sv, "\xFE\xFF\x4F\x60"sv, "\xFF\xFE\0\0\x60\x4F\0\0"sv}) {
    EXPECT_EQ(DecodeTextFile(file), "你");
  }
}

}  // namespace
}  // namespace lantern
