// Calendar fields, and their text by a custom pattern. Any thread may use them.
#pragma once

#include <string>
#include <string_view>

namespace lantern {

inline constexpr int kSecondsPerMinute = 60;
inline constexpr int kSecondsPerHour = 3600;
inline constexpr int kSecondsPerDay = 86400;

// A wall-clock reading in the years 1 to 9999. Times are Unix seconds, and those beyond that span are clamped
// to it.
struct DateTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  static DateTime Utc(double time);
  static DateTime Local(double time);
  // The device's clock, in its own zone.
  static DateTime Now() { return Local(UnixNow()); }
  static double UnixNow();

  // The fields read as UTC.
  double ToUnixSeconds() const;
  // Sunday is 0.
  int DayOfWeek() const;
  int DaysInMonth() const;

  // Runs of y, M, d, H, h, m, s, f and t stand for fields, as in "yyyy-MM-dd HH:mm:ss.fff". Quoted text, a
  // character after a backslash and all other characters are copied. Throws for a malformed pattern.
  std::string Format(std::string_view pattern) const;

  bool operator==(const DateTime&) const = default;
};

}  // namespace lantern
