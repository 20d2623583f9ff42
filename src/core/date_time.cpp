/*
 * Converts Unix seconds to calendar fields and back, and writes the fields by a pattern. Split
 * makes fields from a number, in UTC or local time, while JoinWholeSeconds always reads fields as
 * UTC. Fields from Local therefore do not return to the original time unless the zone's offset is
 * zero. Weekday and month length also go through JoinWholeSeconds, which leaves leap years to the
 * C library.
 */
#include "core/date_time.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "engine/base/error.h"
#include "engine/math/scalar.h"

namespace lantern {
namespace {

constexpr double kStartOfYear1 = -62135596800;
constexpr double kEndOfYear9999 = 253402300799.999;
constexpr size_t kMaxFractionDigits = 7;

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

DateTime Split(double time, std::tm* (*toFields)(const std::time_t*, std::tm*)) {
  // Clamping comes before rounding, because llround has no defined result for a number too large
  // for its type.
  const int64_t milliseconds = std::llround(Clamp(time, kStartOfYear1, kEndOfYear9999) * 1000);
  // The remainder of a negative time is negative, so it is shifted into 0 to 999 and the seconds
  // round down. For -0.25 that is -250 ms, fraction 750 and second -1, or 23:59:59.750 on the last
  // day of 1969.
  const int fraction = (milliseconds % 1000 + 1000) % 1000;
  const std::time_t seconds = (milliseconds - fraction) / 1000;
  std::tm at{};
  toFields(&seconds, &at);
  return {at.tm_year + 1900, at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec, fraction};
}

// Fields beyond their range carry into the next, as the 13th month does into the next year.
std::time_t JoinWholeSeconds(const DateTime& date) {
  std::tm at{.tm_sec = date.second,
             .tm_min = date.minute,
             .tm_hour = date.hour,
             .tm_mday = date.day,
             .tm_mon = date.month - 1,
             .tm_year = date.year - 1900};
  // timegm ignores the device's zone, which mktime would apply.
  return timegm(&at);
}

std::string Pad(int number, size_t width) { return fmt::format("{:0{}}", number, width); }

// Three letters give the short form, "Jan"; longer runs give the whole name.
std::string Name(std::string_view name, size_t count) {
  return std::string(count == 3 ? name.substr(0, 3) : name);
}

// What a run of one character of the pattern stands for.
std::string FormatRun(const DateTime& date, char letter, size_t count) {
  // Most numeric fields stop at two digits, so "HHHH" prints the same as "HH".
  const size_t width = std::min<size_t>(count, 2);
  switch (letter) {
    // 2024 is "24" for "yy" and "02024" for "yyyyy".
    case 'y': return Pad(count <= 2 ? date.year % 100 : date.year, count);
    case 'M':
      return count <= 2 ? Pad(date.month, width) : Name(ElementAt(kMonthNames, date.month - 1), count);
    case 'd': return count <= 2 ? Pad(date.day, width) : Name(kDayNames[date.DayOfWeek()], count);
    case 'H': return Pad(date.hour, width);
    // Maps 0 to 12, 12 to 12 and 13 to 1.
    case 'h': return Pad((date.hour + 11) % 12 + 1, width);
    case 'm': return Pad(date.minute, width);
    case 's': return Pad(date.second, width);
    case 'f':
      if (count > kMaxFractionDigits) throw Error("malformed date pattern: more than 7 digits of a second");
      // Cuts and does not round: 45 ms becomes "0450000", of which "fff" keeps "045".
      return Pad(date.millisecond * 10000, kMaxFractionDigits).substr(0, count);
    // The width is the number of characters taken, so "t" gives "A" or "P".
    case 't': return std::string(date.hour < 12 ? "AM" : "PM", width);
    default: return std::string(count, letter);
  }
}

}  // namespace

DateTime DateTime::Utc(double time) { return Split(time, &gmtime_r); }

DateTime DateTime::Local(double time) { return Split(time, &localtime_r); }

double DateTime::UnixNow() {
  std::timespec now;
  std::timespec_get(&now, TIME_UTC);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double DateTime::ToUnixSeconds() const { return JoinWholeSeconds(*this) + millisecond / 1000.0; }

int DateTime::DayOfWeek() const {
  const std::time_t seconds = JoinWholeSeconds(*this);
  std::tm at{};
  gmtime_r(&seconds, &at);
  return at.tm_wday;
}

int DateTime::DaysInMonth() const {
  // Measures from the first of this month to the first of the next. December works because month
  // 13 carries into January.
  return (JoinWholeSeconds({year, month + 1}) - JoinWholeSeconds({year, month})) / kSecondsPerDay;
}

std::string DateTime::Format(std::string_view pattern) const {
  std::string text;
  while (!pattern.empty()) {
    const char first = pattern.front();
    size_t length = 0;
    if (first == '\'' || first == '"') {
      // When no closing quote exists, find returns npos and adding 1 wraps to 0. Otherwise the
      // length covers both quotes: 4 for 'at', of which 2 characters are copied.
      length = pattern.find(first, 1) + 1;
      if (length == 0) throw Error("malformed date pattern: a quotation is not closed");
      text += pattern.substr(1, length - 2);
    } else if (first == '\\') {
      length = 2;
      if (pattern.size() < length) throw Error("malformed date pattern: it ends with a backslash");
      text += pattern[1];
    } else {
      // A run that reaches the end of the pattern finds npos, which min turns into the remaining
      // size.
      length = std::min(pattern.find_first_not_of(first), pattern.size());
      text += FormatRun(*this, first, length);
    }
    pattern.remove_prefix(length);
  }
  return text;
}

}  // namespace lantern
