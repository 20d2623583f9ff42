/*
 * Counts up from one time towards another and calls back once when the end is passed.
 * ShowCountDown sets the range and StartUpdate draws; OnFrame then redraws until UdpateShow stops
 * the label. The count is worked out from the real clock at each draw, so missed frames lose
 * nothing.
 */
#include "widgets/time_labels/auto_increases_time_label.h"

#include "engine/base/clock.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/text.h"
#include "widgets/time_labels/auto_count_down_label.h"

namespace lantern {

void AutoIncreasesTimeLabel::ShowCountDown(float left, float right, int format) {
  _dateFormat = static_cast<DateFormat>(format);
  // Keeps start minus now, so adding the later clock gives the count: 10 set at real time 100
  // stores -90, and at 105 gives 15.
  _startTime = double(left) - double(Clock::RealTime());
  _endTime = right;
  StartUpdate();
}

void AutoIncreasesTimeLabel::StartUpdate() {
  _timeStop = false;
  if (!GetHolon()->IsActive()) GetHolon()->SetActive(true);
  UdpateShow();
}

void AutoIncreasesTimeLabel::ShowStaticText(std::string_view message) {
  // Does not stop the count: a running label writes over this at its next redraw.
  if (text) text->SetText(message);
}

void AutoIncreasesTimeLabel::SetTextColor(float r, float g, float b, float a) {
  if (text) text->SetColor({r, g, b, a});
}

void AutoIncreasesTimeLabel::UdpateShow() {
  Text& label = *text;
  double counted = _startTime + double(Clock::RealTime());
  if (counted <= 0) counted = 0;
  if (_timeStop) return;
  // The offset shifts only what is shown; the end test below uses the plain count.
  label.SetText(FormatLabelTime(_dateFormat, counted + _offsetTime));
  if (counted <= _endTime) return;
  // Stopped and emptied before the call, so that a callback which starts the label again neither calls
  // itself nor is frozen when it returns.
  _timeStop = true;
  const TimeCallback callback = std::exchange(_timeCallback, nullptr);
  if (callback) callback();
}

void AutoIncreasesTimeLabel::OnStart() {
  if (!text) text = GetHolon()->GetComponent<Text>();
  _lastUpdateTime = Clock::RealTime();
}

void AutoIncreasesTimeLabel::OnFrame() {
  // While the label is hidden these redraws stop, and the callback waits with them.
  if (!text || _timeStop || !text->GetHolon()->IsActiveInTree()) return;
  const float now = Clock::RealTime();
  if (now - _lastUpdateTime < AutoCountDownLabel::kRedrawInterval) return;
  _lastUpdateTime = now;
  UdpateShow();
}

}  // namespace lantern
