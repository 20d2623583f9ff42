/*
 * Makes DateTime and DateUtil known to scripts. Both descriptions are built when the references
 * below are initialised, so nothing has to call this code. Nearly every entry binds a C++ function
 * or field directly; the one adapter lets a timestamp arrive as a number or as text. The quoted
 * names are what scripts use, so renaming a C++ member leaves scripts working as long as its
 * string stays the same.
 */
#include "core/date_util.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// Takes the raw script value because one function has to accept two types. A number is unpacked as
// a 64-bit integer. Everything else is read as text, where ParseTimestamp throws unless it is
// decimal. Both ways lead to LongtimeToDatetime, so 0 and "0" give the same reading, 08:00 on 1
// January 1970.
DateTime FromNumberOrText(const Value& milliseconds) {
  const bool isNumber = milliseconds.GetShape() == Shape::Number;
  return DateUtil::LongtimeToDatetime(isNumber ? Unpack<int64_t>(milliseconds)
                                               : DateUtil::ParseTimestamp(milliseconds.GetText()));
}

// Scripts can read the fields but not assign them. ToString is DateTime::Format, and its pattern
// may be left out, in which case the default gives text such as "1970-01-01 08:00:00". This
// reference is initialised before kDateUtilClass, whose BASE_TIME and LongtimeToDatetime hand out
// DateTime values.
const Kind& kDateTimeClass = Describe<DateTime>("DateTime")
                                 .ReadOnly("year", &DateTime::year)
                                 .ReadOnly("month", &DateTime::month)
                                 .ReadOnly("day", &DateTime::day)
                                 .ReadOnly("hour", &DateTime::hour)
                                 .ReadOnly("minute", &DateTime::minute)
                                 .ReadOnly("second", &DateTime::second)
                                 .ReadOnly("millisecond", &DateTime::millisecond)
                                 .Method("ToString", &DateTime::Format, Defaults("yyyy-MM-dd HH:mm:ss"));

// The unit words are registered by address, so a word that a script assigns is the one the C++
// formatters read next. FormatYearMonthDay is a second name for FormatDate and still needs a
// pattern. LongtimeToDatetime is bound to the adapter above, while GetPing takes its two
// timestamps as text.
const Kind& kDateUtilClass = Describe<DateUtil>("DateUtil")
                                 .Exported()
                                 .Constant("BASE_TIME", &DateUtil::BASE_TIME)
                                 .StaticField("DATE_YEAR", &DateUtil::DATE_YEAR)
                                 .StaticField("DATE_MONTH", &DateUtil::DATE_MONTH)
                                 .StaticField("DATE_DAY", &DateUtil::DATE_DAY)
                                 .StaticField("DATE_HOUR", &DateUtil::DATE_HOUR)
                                 .StaticField("DATE_MINUTE", &DateUtil::DATE_MINUTE)
                                 .StaticField("DATE_SECOND", &DateUtil::DATE_SECOND)
                                 .StaticField("DATE_AM", &DateUtil::DATE_AM)
                                 .StaticField("DATE_PM", &DateUtil::DATE_PM)
                                 .StaticField("TIME_YEAR", &DateUtil::TIME_YEAR)
                                 .StaticField("TIME_MONTH", &DateUtil::TIME_MONTH)
                                 .StaticField("TIME_DAY", &DateUtil::TIME_DAY)
                                 .StaticField("TIME_HOUR", &DateUtil::TIME_HOUR)
                                 .StaticField("TIME_MINUTE", &DateUtil::TIME_MINUTE)
                                 .StaticField("TIME_SECOND", &DateUtil::TIME_SECOND)
                                 .Static("FormatDate", &DateUtil::FormatDate)
                                 .Static("FormatYearMonthDay", &DateUtil::FormatDate)
                                 .Static("FormatDay", &DateUtil::FormatDay)
                                 .Static("FormatDateInChinese", &DateUtil::FormatDateInChinese)
                                 .Static("FormatTime", &DateUtil::FormatTime)
                                 .Static("FormatMinuteTime", &DateUtil::FormatMinuteTime)
                                 .Static("FormatTimeDayToSeconds", &DateUtil::FormatTimeDayToSeconds)
                                 .Static("FormatTimeDayToMinutes", &DateUtil::FormatTimeDayToMinutes)
                                 .Static("FormatTimeHourToSeconds", &DateUtil::FormatTimeHourToSeconds)
                                 .Static("FormatTimeInChinese", &DateUtil::FormatTimeInChinese)
                                 .Static("GetZeroTime", &DateUtil::GetZeroTime)
                                 .Static("GetDayTime", &DateUtil::GetDayTime)
                                 .Static("GetDaysInMonth", &DateUtil::GetDaysInMonth)
                                 .Static("GetNowMonth", &DateUtil::GetNowMonth)
                                 .Static("GetWeekIndex", &DateUtil::GetWeekIndex)
                                 .Static("GetNumLeftbitwise", &DateUtil::GetNumLeftbitwise)
                                 .Static("GetCurrentMillisecond", &DateUtil::GetCurrentMillisecond)
                                 .Static("GetPing", &DateUtil::GetPing)
                                 .Static("LongtimeToDatetime", &FromNumberOrText);

}  // namespace
}  // namespace lantern
