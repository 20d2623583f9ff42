/*
 * Describes ToolUtils to the reflection layer for scripts, with some entries that go straight to
 * Screen, Application or SortingLayer. Entries that take a Text pass it through Require, so that
 * nil is reported as an error. The profiler entries do nothing but keep script calls working.
 */
#include "core/string_builder_cache.h"
#include "core/tool_utils.h"
#include "engine/host/application.h"
#include "engine/host/screen.h"
#include "engine/reflect/describe.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas/canvas.h"

namespace lantern {
namespace {

// A text for which nil is an error.
using Text = std::optional<std::string_view>;
using Texts = const std::vector<std::string>&;

// The parts are joined without a separator: "load " and "ui" are recorded as "load ui".
void RecordTimeOfParts(Texts tags) { ToolUtils::RecordTime(StringBuilderCache::BuildString(tags)); }

// RecordUICreateTime and both forms of RecordTime share one last mark, so a call to either ends
// the stretch that the other began. SetTargetFrames sets a non-zero vertical sync count to 0, so
// it undoes an earlier SetVSyncCount. GetByteCount gives the size in bytes, not in characters.
// Names listed twice are overloads that differ in their parameters.
const Kind& kToolUtilsClass =
    Describe<ToolUtils>("ToolUtils")
        .Exported()
        .Static("GetHexColorToColor", [](Text hex) { return ToolUtils::GetHexColorToColor(Require(hex)); })
        .Static("GetfloatToVector2", &ToolUtils::GetfloatToVector2)
        .Static("ScreenLeftBottomToMiddle", &ToolUtils::ScreenLeftBottomToMiddle)
        .Static("GetByteCount", [](Text text) { return Require(text).size(); })
        .Static("SetTextReplaceSpace", [](Text msg) { return ToolUtils::SetTextReplaceSpace(Require(msg)); })
        .Static("GetPrefillFontText", &ToolUtils::GetPrefillFontText)
        .Static("SetResolution", &ToolUtils::SetResolution)
        .Static("SetMainCameraOrthographicSize", &ToolUtils::SetMainCameraOrthographicSize)
        .Static("SetTargetFrames", &ToolUtils::SetTargetFrames)
        .Static("SetVSyncCount", &Screen::SetVSyncCount)
        .Static("SetQualityLevel", &ToolUtils::SetQualityLevel)
        .Static("GetLayerValueFromName",
                [](std::string_view name) { return SortingLayer::FromName(name).value; })
        .Static("GetSortingLayers", &ToolUtils::GetSortingLayers)
        .Static("IsPointerOverUIObject", Overload<bool()>(&ToolUtils::IsPointerOverUIObject))
        .Static("IsPointerOverUIObject", Overload<bool(Canvas&, Vector2)>(&ToolUtils::IsPointerOverUIObject))
        .Static("OpenUrl", &ToolUtils::OpenUrl)
        .Static("TextEditorCopy", &ToolUtils::TextEditorCopy)
        .Static("TextEditorPaste", &Application::GetClipboardText)
        .Static("RecordTime", &ToolUtils::RecordTime)
        .Static("RecordTime", &RecordTimeOfParts)
        .Static("RecordUICreateTime", &RecordTimeOfParts)
        // Scripts mark stretches for a profiler, and the program has none.
        .StaticField("enableProfiler", &ToolUtils::enableProfiler)
        .Static("BeginSample", [](std::string_view) {})
        .Static("BeginSample", [](Texts) {})
        .Static("EndSample", [] {});

}  // namespace
}  // namespace lantern
