/*
 * Writes dates and durations as text and does date arithmetic on Unix seconds. Dates are split by
 * DateTime, in local time or UTC depending on the method, so results of two methods may differ by
 * the zone's offset. Durations are split by one shared struct, from which each formatter picks its
 * parts. The unit words are read from static strings at the time of each call, so a replaced word
 * shows from the next call on.
 */
#include "core/date_util.h"

#include <cmath>

#include "engine/base/error.h"
#include "engine/base/number_text.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr int kChinaOffset = 8 * kSecondsPerHour;

// The initialisers run in the order of declaration, so total must stay first and allHours before
// hours. 90061.9 gives total 90061, days 1, allHours 25, and 1 each for hours, minutes and
// seconds. Division truncates towards zero, so -61 gives -1 minute and -1 second.
struct Duration {
  explicit Duration(double time) : total(Saturate<int64_t>(time)) {}

  int64_t total;
  int64_t days = total / kSecondsPerDay;
  int64_t allHours = total / kSecondsPerHour;
  int64_t hours = allHours % 24;
  int64_t minutes = total / kSecondsPerMinute % 60;
  int64_t seconds = total % 60;
};

}  // namespace

std::string DateUtil::FormatDate(double time, std::string_view format) {
  return DateTime::Local(time).Format(format);
}

std::string DateUtil::FormatDay(double time, std::string_view format) {
  return DateTime::Utc(time).Format(format);
}

std::string DateUtil::FormatDateInChinese(double time, bool hourSystem) {
  // This pattern carries its own words, so replacing the DATE_ strings affects only the 12-hour
  // form.
  if (hourSystem) return FormatDate(time, "yyyy年MM月dd日 HH:mm:ss");
  const DateTime date = DateTime::Utc(time);
  const std::string hour = date.hour <= 12 ? DATE_AM + AddZero(date.hour) : DATE_PM + AddZero(date.hour - 12);
  return fmt::format("{}{}{}{}{} {}:{}", date.year, DATE_YEAR, date.month, DATE_MONTH, date.day, hour,
                     AddZero(date.minute));
}

std::string DateUtil::AddZero(int64_t value) { return fmt::format("{}{}", value <= 9 ? "0" : "", value); }

// Hours do not wrap at a day: 90061 with ":" gives "25:01:01".
std::string DateUtil::FormatTime(double time, std::string_view separator) {
  return AddZero(Duration(time).allHours).append(separator) + FormatMinuteTime(time, separator);
}

// Minutes are those within the hour, so 3661 gives "01:01" and the full hour is not shown.
std::string DateUtil::FormatMinuteTime(double time, std::string_view separator) {
  const Duration span(time);
  return AddZero(span.minutes).append(separator) + AddZero(span.seconds);
}

std::string DateUtil::FormatTimeDayToSeconds(double time, std::string_view day, std::string_view hour,
                                             std::string_view minute, std::string_view seconds) {
  return fmt::format("{}{}{}", FormatTimeDayToMinutes(time, day, hour, minute, {}), Duration(time).seconds,
                     seconds);
}

// The last word is accepted but not used; FormatTimeDayToSeconds calls this and adds the seconds
// itself. Numbers are not padded.
std::string DateUtil::FormatTimeDayToMinutes(double time, std::string_view day, std::string_view hour,
                                             std::string_view minute, std::string_view /*seconds*/) {
  const Duration span(time);
  return fmt::format("{}{}{}{}{}{}", span.days, day, span.hours, hour, span.minutes, minute);
}

// Days are folded into the hours, so 90061 begins with 25, and the day word is ignored.
std::string DateUtil::FormatTimeHourToSeconds(double time, std::string_view /*day*/, std::string_view hour,
                                              std::string_view minute, std::string_view seconds) {
  const Duration span(time);
  return fmt::format("{}{}{}{}{}{}", span.allHours, hour, span.minutes, minute, span.seconds, seconds);
}

std::string DateUtil::FormatTimeInChinese(double time, bool showDay, bool showHour, bool showMinute,
                                          bool showSecond) {
  std::string text;
  int64_t left = Duration(time).total;
  // Each call takes its whole units out of what is left, so units must go from largest to
  // smallest. With days off, 90061 becomes 25 hours, 1 minute and 1 second. A duration of zero or
  // less gives empty text.
  const auto take = [&](bool shown, int unit, const std::string& word) {
    if (!shown || left < unit) return;
    text += std::to_string(left / unit) + word;
    left %= unit;
  };
  take(showDay, kSecondsPerDay, TIME_DAY);
  take(showHour, kSecondsPerHour, TIME_HOUR);
  take(showMinute, kSecondsPerMinute, TIME_MINUTE);
  take(showSecond, 1, TIME_SECOND);
  return text;
}

double DateUtil::GetDayTime(double time, int hour, int minute, int second) {
  // Without this check an hour of 24 would silently carry into the next day.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    throw Error("{}:{}:{} is no time of day", hour, minute, second);
  }
  const DateTime date = DateTime::Utc(time);
  return DateTime{date.year, date.month, date.day, hour, minute, second}.ToUnixSeconds();
}

int DateUtil::GetWeekIndex(double nowTime, double time) {
  const DateTime start = DateTime::Utc(time);
  // Steps from the weekday to Monday: a Wednesday (3) goes back 2 days, a Sunday (0) forward 1.
  const double monday = start.ToUnixSeconds() + (1 - start.DayOfWeek()) * kSecondsPerDay;
  return Duration(DateTime::Local(nowTime).ToUnixSeconds() - monday).days / 7 + 1;
}

// Masking keeps the shift within 0 to 31, as a larger or negative one is undefined; index 33 acts
// as 1. For number 6 and index 2 the result is 4.
int DateUtil::GetNumLeftbitwise(int number, int index) { return number & (1u << (index & 31)); }

std::string DateUtil::GetCurrentMillisecond() {
  return std::to_string(Saturate<int64_t>(DateTime::UnixNow() * 1000));
}

DateTime DateUtil::LongtimeToDatetime(int64_t milliseconds) {
  // Adds the offset and then splits as UTC, so the device's zone plays no part: 0 gives 08:00 on 1
  // January 1970. Dividing by 1000.0 keeps the milliseconds.
  return DateTime::Utc(milliseconds / 1000.0 + kChinaOffset);
}

int64_t DateUtil::ParseTimestamp(std::string_view text) {
  const std::optional<int64_t> milliseconds = ParseInt64(text);
  if (!milliseconds) throw Error("'{}' is not a decimal timestamp", text);
  return *milliseconds;
}

int DateUtil::GetPing(std::string_view time1, std::string_view time2) {
  const long double sent = ParseTimestamp(time1);  // wide enough that no difference overflows or rounds
  // A difference beyond the range of the result ends at the nearest limit.
  return Saturate(ParseTimestamp(time2) - sent);
}

}  // namespace lantern
