// The count-down labels of a head panel.
#include "engine/base/engine_log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "widgets/time_labels/auto_count_down_label.h"
#include "world/panels/head_panel.h"

namespace lantern {
namespace {

// Extend adds to the description of HeadPanel begun in head_panel.cpp, so a new count-down method
// needs its entry here to join the others.
const Kind& kHeadPanelCountDowns =
    Extend<HeadPanel>()
        .Method("SetAutoCountDownLabelActive", &HeadPanel::SetAutoCountDownLabelActive)
        .Method("SetAutoCountDownDateFormat", &HeadPanel::SetAutoCountDownDateFormat)
        .Method("SetAutoCountDownDeadline", &HeadPanel::SetAutoCountDownDeadline)
        .Method("SetAutoCountDownPrefix", &HeadPanel::SetAutoCountDownPrefix)
        .Method("SetAutoCountDownPostfix", &HeadPanel::SetAutoCountDownPostfix)
        .Method("SetAutoCountDownDoneText", &HeadPanel::SetAutoCountDownDoneText)
        .Method("SetAutoCountDownTextColor", &HeadPanel::SetAutoCountDownTextColor)
        .Method("ShowAutoCountDownStaticText", &HeadPanel::ShowAutoCountDownStaticText)
        .Method("ShowAutoCountDown", &HeadPanel::ShowAutoCountDown)
        .Method("SetAutoCountDownAutoHide", &HeadPanel::SetAutoCountDownAutoHide);

}  // namespace

// Does by hand what SetShown does in head_panel.cpp, since that helper sits in an unnamed
// namespace there and cannot be reached from here.
void HeadPanel::SetAutoCountDownLabelActive(int index, bool active) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->GetHolon()->SetActive(active);
}

// The format is passed on as a plain integer, with no check here.
void HeadPanel::SetAutoCountDownDateFormat(int index, int format) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->SetDateFormat(format);
}

void HeadPanel::SetAutoCountDownDeadline(int index, float seconds) {
  AutoCountDownLabel* label = GetAutoCountDown(index);
  // Leaves before the announcement below, so a bad index logs the getter's error alone.
  if (!label) return;
  // Scripts have long relied on this call announcing itself as an error.
  EngineLog::Error("SetAutoCountDownDeadline");
  label->SetDeadline(seconds);
}

// The label is given a std::string built from the view, as it is for the postfix and the done
// text.
void HeadPanel::SetAutoCountDownPrefix(int index, std::string_view text) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->SetCountDownPrefix(std::string(text));
}

void HeadPanel::SetAutoCountDownPostfix(int index, std::string_view text) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->SetCountDownPostfix(std::string(text));
}

void HeadPanel::SetAutoCountDownDoneText(int index, std::string_view text) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->SetDoneText(std::string(text));
}

// Takes four separate components in the order red, green, blue, alpha and passes them on unscaled,
// whereas SetLabelColor takes one packed ARGB integer.
void HeadPanel::SetAutoCountDownTextColor(int index, float r, float g, float b, float a) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->SetTextColor(r, g, b, a);
}

// Hands the view on directly, without building a string first.
void HeadPanel::ShowAutoCountDownStaticText(int index, std::string_view text) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->ShowStaticText(text);
}

// Passes the duration and the format in a single call. Unlike SetAutoCountDownDeadline, it logs
// nothing of its own when the label exists.
void HeadPanel::ShowAutoCountDown(int index, float seconds, int format) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->ShowCountDown(seconds, format);
}

void HeadPanel::SetAutoCountDownAutoHide(int index, bool autoHide) {
  if (AutoCountDownLabel* label = GetAutoCountDown(index)) label->SetAutoHide(autoHide);
}

}  // namespace lantern
