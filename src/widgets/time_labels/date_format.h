// The time formats that the time labels share, and their texts.
#pragma once

#include <string>

namespace lantern {

enum class DateFormat {
  OnlySeconds = 0,
  English_HourToSeconds = 1,
  English_MinuteToSeconds = 2,
  Chinese_DayToSeconds = 3,
  Chinese_DayToMinutes = 4,
  Chinese_HourToSeconds = 5,
};

// A number outside the enumeration shows like OnlySeconds. Fractions of a second are dropped.
std::string FormatLabelTime(DateFormat format, double seconds);

}  // namespace lantern
