// Dates and durations over Unix seconds, with unit words that scripts may replace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/date_time.h"

namespace lantern {

class DateUtil {
 public:
  static constexpr DateTime BASE_TIME{};

  static inline std::string DATE_YEAR = "年";
  static inline std::string DATE_MONTH = "月";
  static inline std::string DATE_DAY = "日";
  static inline std::string DATE_HOUR = "时";
  static inline std::string DATE_MINUTE = "分";
  static inline std::string DATE_SECOND = "秒";
  static inline std::string DATE_AM = "上午";
  static inline std::string DATE_PM = "下午";
  static inline std::string TIME_YEAR = "年";
  static inline std::string TIME_MONTH = "月";
  static inline std::string TIME_DAY = "天";
  static inline std::string TIME_HOUR = "小时";
  static inline std::string TIME_MINUTE = "分钟";
  static inline std::string TIME_SECOND = "秒";

  // In local time.
  static std::string FormatDate(double time, std::string_view format);
  // In UTC.
  static std::string FormatDay(double time, std::string_view format);
  // The 24-hour form (true) is local; the 12-hour form is UTC.
  static std::string FormatDateInChinese(double time, bool hourSystem);

  // Puts "0" before anything up to 9, negative numbers included.
  static std::string AddZero(int64_t value);

  // Durations. The fraction of a second is dropped.
  static std::string FormatTime(double time, std::string_view separator);
  static std::string FormatMinuteTime(double time, std::string_view separator);
  static std::string FormatTimeDayToSeconds(double time, std::string_view day, std::string_view hour,
                                            std::string_view minute, std::string_view seconds);
  static std::string FormatTimeDayToMinutes(double time, std::string_view day, std::string_view hour,
                                            std::string_view minute, std::string_view seconds);
  static std::string FormatTimeHourToSeconds(double time, std::string_view day, std::string_view hour,
                                             std::string_view minute, std::string_view seconds);
  // Leaves out units that are zero. One that is switched off leaves its amount to the next.
  static std::string FormatTimeInChinese(double time, bool showDay, bool showHour, bool showMinute,
                                         bool showSecond);

  // On the UTC date of `time`. Throws for a time of day that does not exist.
  static double GetZeroTime(double time) { return GetDayTime(time, 0, 0, 0); }
  static double GetDayTime(double time, int hour, int minute, int second);
  // Of the local date.
  static int GetDaysInMonth(double time) { return DateTime::Local(time).DaysInMonth(); }
  static int GetNowMonth(double time) { return DateTime::Local(time).month; }
  // Counts from 1 at the Monday of the week of `time`. A Sunday belongs to the week after it.
  static int GetWeekIndex(double nowTime, double time);

  // The bit's value, not 0 or 1.
  static int GetNumLeftbitwise(int number, int index);

  static std::string GetCurrentMillisecond();
  // Milliseconds from decimal text. Throws for anything else.
  static int64_t ParseTimestamp(std::string_view text);
  // In UTC+8.
  static DateTime LongtimeToDatetime(int64_t milliseconds);
  // `time2` less `time1`. Throws unless both are decimal numbers.
  static int GetPing(std::string_view time1, std::string_view time2);
};

}  // namespace lantern
