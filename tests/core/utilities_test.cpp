#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "core/date_util.h"
#include "core/k_utils.h"
#include "core/string_builder_cache.h"
#include "core/url_util.h"
#include "engine/base/error.h"

namespace lantern {
namespace {

TEST(KUtils, ChecksAndScrambles) {
  EXPECT_EQ(KUtils::CRC(""), 0u);
  EXPECT_EQ(KUtils::CRC("123456789"), 0xCBF43926u);

  std::string bytes = "abc";
  EXPECT_EQ(KUtils::Encrypt(" \x01", bytes), "AcC");
  EXPECT_THROW(KUtils::Encrypt("", bytes), Error);
  EXPECT_EQ(KUtils::Encrypt(" \x01", bytes), "abc");
}

TEST(DateUtil, MixesLocalTimeAndUtcPerOperation) {
  setenv("TZ", "CST-8", 1);
  tzset();
  constexpr double kTime = 1706731500;  // Wednesday 2024-01-31 20:05 UTC
  EXPECT_EQ(DateUtil::FormatDate(kTime, "MM-dd HH"), "02-01 04");
  EXPECT_EQ(DateUtil::FormatDay(kTime, "MM-dd HH"), "01-31 20");
  EXPECT_EQ(DateUtil::FormatDateInChinese(kTime, true), "2024年02月01日 04:05:00");
  EXPECT_EQ(DateUtil::FormatDateInChinese(kTime, false), "2024年1月31 下午08:05");
  EXPECT_EQ(DateUtil::GetDaysInMonth(kTime), 29);
  EXPECT_EQ(DateUtil::GetWeekIndex(kTime + 5 * kSecondsPerDay - 8 * kSecondsPerHour - 1, kTime), 1);
  EXPECT_EQ(DateUtil::GetWeekIndex(kTime + 5 * kSecondsPerDay - 8 * kSecondsPerHour, kTime), 2);
  EXPECT_EQ(DateUtil::AddZero(-5), "0-5");
}

TEST(StringBuilderCache, KeepsOnlySmallBuffers) {
  std::string builder = StringBuilderCache::Acquire(300);
  const void* buffer = (builder += "text").data();
  EXPECT_EQ(StringBuilderCache::GetStringAndRelease(builder), "text");

  std::string large = StringBuilderCache::Acquire(600);
  StringBuilderCache::GetStringAndRelease(large);
  const std::string again = StringBuilderCache::Acquire();
  EXPECT_EQ(static_cast<const void*>(again.data()), buffer);
  EXPECT_EQ(again, "");
}

TEST(UrlUtil, FindsNamesAndRelativePaths) {
  for (const char* url : {"a/b/c.txt", "a.b/c", "c"}) EXPECT_EQ(UrlUtil::GetFileName(url), "c");
  EXPECT_EQ(UrlUtil::GetFileName2("a\\b.c.txt"), "b.c");
  EXPECT_EQ(UrlUtil::GetRelativePath("C:\\a\\x%20y\\f.txt", "C:\\a\\b\\"), "..\\x y\\f.txt");
  EXPECT_EQ(UrlUtil::GetRelativePath("D:\\f.txt", "C:\\a"), "D:\\f.txt");
}

}  // namespace
}  // namespace lantern
