// Keeps a text label counting up from a start value, on real time, until an end that it reports once.
#pragma once

#include "engine/base/callback.h"
#include "engine/scene/component.h"
#include "widgets/time_labels/date_format.h"

namespace lantern {

class Text;

class AutoIncreasesTimeLabel final : public Component {
 public:
  using TimeCallback = Callback<void()>;

  // Counts from `left` now; stops once the count passes `right`.
  void ShowCountDown(float left, float right, int format);
  // Runs again, shows the object when it is hidden itself, and redraws. Fails without a label.
  void StartUpdate();
  // Shown on top of the count; the end compares the count alone.
  void SetOffsetTime(float time) { _offsetTime = time; }
  void SetTimeCallBack(TimeCallback callback) { _timeCallback = std::move(callback); }
  // Freezes the display only: the count goes on.
  void SetTimeStop(bool stop) { _timeStop = stop; }
  // The next redraw replaces it.
  void ShowStaticText(std::string_view message);
  void SetTextColor(float r, float g, float b, float a);
  // Fails without a label.
  void UdpateShow();

  bool IsStopped() const { return _timeStop; }

  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override { _timeCallback = nullptr; }

  Handle<Text> text;

 private:
  double _startTime = 0;
  float _endTime = 0;
  float _lastUpdateTime = 0;
  float _offsetTime = 0;
  bool _timeStop = false;
  TimeCallback _timeCallback;
  DateFormat _dateFormat = DateFormat::English_HourToSeconds;
};

}  // namespace lantern
