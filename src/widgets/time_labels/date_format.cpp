/*
 * Turns a number of seconds into label text by choosing one DateUtil formatter for each format.
 */
#include "widgets/time_labels/date_format.h"

#include "core/date_util.h"
#include "engine/math/scalar.h"

namespace lantern {

std::string FormatLabelTime(DateFormat format, double seconds) {
  switch (format) {
    case DateFormat::English_HourToSeconds: return DateUtil::FormatTime(seconds, ":");
    case DateFormat::English_MinuteToSeconds: return DateUtil::FormatMinuteTime(seconds, ":");
    case DateFormat::Chinese_DayToSeconds:
      return DateUtil::FormatTimeDayToSeconds(seconds, "天", "小时", "分", "秒");
    case DateFormat::Chinese_DayToMinutes:
      return DateUtil::FormatTimeDayToMinutes(seconds, "天", "小时", "分", "秒");
    case DateFormat::Chinese_HourToSeconds:
      return DateUtil::FormatTimeHourToSeconds(seconds, "天", "小时", "分", "秒");
    // OnlySeconds has no case of its own and lands here too, so a format added without a case
    // prints bare seconds: 90.8 gives "90".
    default: return std::to_string(Saturate<int64_t>(seconds));
  }
}

}  // namespace lantern
