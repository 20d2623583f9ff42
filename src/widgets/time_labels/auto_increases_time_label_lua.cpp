/*
 * Registers the counting label as a kind that scripts can use, with its text handle, its general
 * ShowCountDown and one shortcut for each time format.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/text.h"
#include "widgets/time_labels/auto_increases_time_label.h"
#include "widgets/time_labels/format_shows.h"

namespace lantern {
namespace {

using Label = AutoIncreasesTimeLabel;

// DescribeFormatShows hands back the builder it is given, so the chain runs on after it. The two
// floats stand for `left` and `right` and must match ShowCountDown's parameters before the format.
const Kind& kAutoIncreasesTimeLabelKind =
    DescribeFormatShows<Label, float, float>(Describe<Label, Component>("AutoIncreasesTimeLabel")
                                                 .Exported()
                                                 .Field("text", &Label::text)
                                                 .Method("ShowCountDown", &Label::ShowCountDown))
        .Method("StartUpdate", &Label::StartUpdate)
        .Method("SetOffsetTime", &Label::SetOffsetTime)
        .Method("SetTimeCallBack", &Label::SetTimeCallBack)
        .Method("SetTimeStop", &Label::SetTimeStop)
        .Method("ShowStaticText", &Label::ShowStaticText)
        .Method("SetTextColor", &Label::SetTextColor)
        .Method("UdpateShow", &Label::UdpateShow);

}  // namespace
}  // namespace lantern
