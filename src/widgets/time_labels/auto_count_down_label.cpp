/*
 * Draws the time left until a stored deadline and ends the count in the draw that finds it passed.
 * StartUpdate clears the done flag and draws, OnFrame repeats the draw while the flag is clear,
 * and the drawing itself sets the flag again.
 */
#include "widgets/time_labels/auto_count_down_label.h"

#include "engine/base/clock.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/text.h"

namespace lantern {

void AutoCountDownLabel::SetDeadline(float left) { _deadline = double(Clock::RealTime()) + left; }

void AutoCountDownLabel::StartUpdate() {
  // Cleared before the draw, since clearing it afterwards would undo the end of a deadline already
  // passed.
  _cdDone = false;
  if (!GetHolon()->IsActive()) GetHolon()->SetActive(true);
  UdpateShow();
}

void AutoCountDownLabel::ShowCountDown(float left, int format) {
  SetDateFormat(format);
  SetDeadline(left);
  StartUpdate();
}

void AutoCountDownLabel::ShowStaticText(std::string_view message) {
  if (!text) return;
  text->SetText(message);
  _cdDone = true;
}

void AutoCountDownLabel::SetTextColor(float r, float g, float b, float a) {
  if (text) text->SetColor({r, g, b, a});
}

void AutoCountDownLabel::UdpateShow() {
  Text& label = *text;
  const double left = _deadline - double(Clock::RealTime());
  // Clamped so that the last draw shows zero, not a negative time.
  std::string shown = FormatLabelTime(_dateFormat, left > 0 ? left : 0);
  if (_prefix) shown = *_prefix + shown;
  if (_postfix) shown += *_postfix;
  label.SetText(shown);
  if (left > 0) return;
  // Replaces the whole label, prefix and postfix included.
  if (_doneText) label.SetText(*_doneText);
  _cdDone = true;
  if (autoHide) GetHolon()->SetActive(false);
}

void AutoCountDownLabel::OnStart() {
  if (!text) text = GetHolon()->GetComponent<Text>();
  _lastUpdateTime = Clock::RealTime();
}

void AutoCountDownLabel::OnFrame() {
  if (!text || _cdDone) return;
  const float now = Clock::RealTime();
  if (now - _lastUpdateTime < kRedrawInterval) return;
  _lastUpdateTime = now;
  UdpateShow();
}

}  // namespace lantern
