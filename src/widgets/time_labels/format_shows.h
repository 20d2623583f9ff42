// The script calls that show a time label in one fixed format, shared by both time labels.
#pragma once

#include "engine/reflect/describe.h"
#include "widgets/time_labels/date_format.h"

namespace lantern {

// Calls the label's ShowCountDown with `args` and the format as its last argument.
template <class Label, DateFormat kFormat, class... Args>
void ShowInFormat(Label& label, Args... args) {
  label.ShowCountDown(args..., static_cast<int>(kFormat));
}

// `Args` are the times that the label's ShowCountDown takes before the format.
template <class Label, class... Args>
KindBuilder<Label>& DescribeFormatShows(KindBuilder<Label>& kind) {
  return kind.Method("ShowOnlySeconds", &ShowInFormat<Label, DateFormat::OnlySeconds, Args...>)
      .Method("ShowEnglishHourToSeconds", &ShowInFormat<Label, DateFormat::English_HourToSeconds, Args...>)
      .Method("ShowEnglishMinuteToSeconds",
              &ShowInFormat<Label, DateFormat::English_MinuteToSeconds, Args...>)
      .Method("ShowChineseDayToSeconds", &ShowInFormat<Label, DateFormat::Chinese_DayToSeconds, Args...>)
      .Method("ShowChineseDayToMinutes", &ShowInFormat<Label, DateFormat::Chinese_DayToMinutes, Args...>)
      .Method("ShowChineseHourToSeconds", &ShowInFormat<Label, DateFormat::Chinese_HourToSeconds, Args...>);
}

}  // namespace lantern
