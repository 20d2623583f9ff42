/*
 * Describes the count-down label for the reflection system, apart from the label's own logic. The
 * two public fields are bound directly; the deadline, prefix, postfix and done text are reached
 * through methods.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/text.h"
#include "widgets/time_labels/auto_count_down_label.h"
#include "widgets/time_labels/format_shows.h"

namespace lantern {
namespace {

using Label = AutoCountDownLabel;

// DescribeFormatShows takes the description begun inside its parentheses, and the methods after
// them are chained on what it returns. SetDateFormat and ShowCountDown take the format as a plain
// int.
const Kind& kAutoCountDownLabelKind =
    DescribeFormatShows<Label, float>(Describe<Label, Component>("AutoCountDownLabel")
                                          .Exported()
                                          .Field("text", &Label::text)
                                          .Field("autoHide", &Label::autoHide)
                                          .Method("SetDateFormat", &Label::SetDateFormat)
                                          .Method("SetDeadline", &Label::SetDeadline)
                                          .Method("StartUpdate", &Label::StartUpdate)
                                          .Method("ShowCountDown", &Label::ShowCountDown))
        .Method("SetAutoHide", &Label::SetAutoHide)
        .Method("SetCountDownPrefix", &Label::SetCountDownPrefix)
        .Method("SetCountDownPostfix", &Label::SetCountDownPostfix)
        .Method("SetDoneText", &Label::SetDoneText)
        .Method("ShowStaticText", &Label::ShowStaticText)
        .Method("SetTextColor", &Label::SetTextColor)
        .Method("UdpateShow", &Label::UdpateShow);

}  // namespace
}  // namespace lantern
