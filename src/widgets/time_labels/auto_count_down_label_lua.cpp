#include "engine/reflect/describe.h"
#include "engine/ui/graphics/text.h"
#include "widgets/time_labels/auto_count_down_label.h"

namespace lantern {
namespace {

using Label = AutoCountDownLabel;

template <DateFormat kFormat>
void ShowIn(Label& label, float left) {
  label.ShowCountDown(left, static_cast<int>(kFormat));
}

const Kind& kAutoCountDownLabelKind =
    Describe<Label, Component>("AutoCountDownLabel")
        .Exported()
        .Field("text", &Label::text)
        .Field("autoHide", &Label::autoHide)
        .Method("SetDateFormat", &Label::SetDateFormat)
        .Method("SetDeadline", &Label::SetDeadline)
        .Method("StartUpdate", &Label::StartUpdate)
        .Method("ShowCountDown", &Label::ShowCountDown)
        .Method("ShowOnlySeconds", &ShowIn<DateFormat::OnlySeconds>)
        .Method("ShowEnglishHourToSeconds", &ShowIn<DateFormat::English_HourToSeconds>)
        .Method("ShowEnglishMinuteToSeconds", &ShowIn<DateFormat::English_MinuteToSeconds>)
        .Method("ShowChineseDayToSeconds", &ShowIn<DateFormat::Chinese_DayToSeconds>)
        .Method("ShowChineseDayToMinutes", &ShowIn<DateFormat::Chinese_DayToMinutes>)
        .Method("ShowChineseHourToSeconds", &ShowIn<DateFormat::Chinese_HourToSeconds>)
        .Method("SetAutoHide", &Label::SetAutoHide)
        .Method("SetCountDownPrefix", &Label::SetCountDownPrefix)
        .Method("SetCountDownPostfix", &Label::SetCountDownPostfix)
        .Method("SetDoneText", &Label::SetDoneText)
        .Method("ShowStaticText", &Label::ShowStaticText)
        .Method("SetTextColor", &Label::SetTextColor)
        .Method("UdpateShow", &Label::UdpateShow);

}  // namespace
}  // namespace lantern
