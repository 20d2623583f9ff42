#include "engine/reflect/describe.h"
#include "engine/ui/graphics/text.h"
#include "widgets/time_labels/auto_increases_time_label.h"

namespace lantern {
namespace {

using Label = AutoIncreasesTimeLabel;

template <DateFormat kFormat>
void ShowIn(Label& label, float left, float right) {
  label.ShowCountDown(left, right, static_cast<int>(kFormat));
}

const Kind& kAutoIncreasesTimeLabelKind =
    Describe<Label, Component>("AutoIncreasesTimeLabel")
        .Exported()
        .Field("text", &Label::text)
        .Method("ShowCountDown", &Label::ShowCountDown)
        .Method("ShowOnlySeconds", &ShowIn<DateFormat::OnlySeconds>)
        .Method("ShowEnglishHourToSeconds", &ShowIn<DateFormat::English_HourToSeconds>)
        .Method("ShowEnglishMinuteToSeconds", &ShowIn<DateFormat::English_MinuteToSeconds>)
        .Method("ShowChineseDayToSeconds", &ShowIn<DateFormat::Chinese_DayToSeconds>)
        .Method("ShowChineseDayToMinutes", &ShowIn<DateFormat::Chinese_DayToMinutes>)
        .Method("ShowChineseHourToSeconds", &ShowIn<DateFormat::Chinese_HourToSeconds>)
        .Method("StartUpdate", &Label::StartUpdate)
        .Method("SetOffsetTime", &Label::SetOffsetTime)
        .Method("SetTimeCallBack", &Label::SetTimeCallBack)
        .Method("SetTimeStop", &Label::SetTimeStop)
        .Method("ShowStaticText", &Label::ShowStaticText)
        .Method("SetTextColor", &Label::SetTextColor)
        .Method("UdpateShow", &Label::UdpateShow);

}  // namespace
}  // namespace lantern
