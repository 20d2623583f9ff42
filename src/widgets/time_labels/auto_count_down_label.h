// Keeps a text label counting down to a deadline, on real time.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "widgets/time_labels/date_format.h"

namespace lantern {

class Text;

// Redraws at once when started and then at most every half second, until the deadline has passed.
class AutoCountDownLabel final : public Component {
 public:
  static constexpr float kRedrawInterval = 0.5f;

  void SetDateFormat(int format) { _dateFormat = static_cast<DateFormat>(format); }
  // Seconds from now. A running count-down shows it at its next redraw; an idle one waits for StartUpdate.
  void SetDeadline(float left);
  // Runs, shows the object when it is hidden itself, and redraws. Fails without a label.
  void StartUpdate();
  void ShowCountDown(float left, int format);
  void SetAutoHide(bool hide) { autoHide = hide; }
  // Null removes them.
  void SetCountDownPrefix(std::optional<std::string> prefix) { _prefix = std::move(prefix); }
  void SetCountDownPostfix(std::optional<std::string> postfix) { _postfix = std::move(postfix); }
  void SetDoneText(std::optional<std::string> done) { _doneText = std::move(done); }
  // Shows the text and stops counting.
  void ShowStaticText(std::string_view message);
  void SetTextColor(float r, float g, float b, float a);
  // Draws the time left now. Fails without a label.
  void UdpateShow();

  bool IsCountingDown() const { return !_cdDone; }

  void OnStart() override;
  void OnFrame() override;

  Handle<Text> text;
  bool autoHide = false;

 private:
  DateFormat _dateFormat = DateFormat::English_HourToSeconds;
  std::optional<std::string> _doneText;
  bool _cdDone = true;
  std::optional<std::string> _prefix;
  std::optional<std::string> _postfix;
  // Real time widened once, so that "now + left - now" gives back exactly `left`.
  double _deadline = 0;
  float _lastUpdateTime = 0;
};

}  // namespace lantern
