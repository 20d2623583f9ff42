// A component for templates that shows the frame rate in a label.
#include "engine/base/clock.h"
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

class SimpleFPS final : public Component {
 public:
  void OnFrame() override {
    constexpr int64_t kSecond = 1000;
    ++_frameCount;
    const int64_t now = Saturate<int64_t>(Clock::PreciseRealTime() * kSecond);
    const int64_t interval = now - _lastTime;
    if (_lastTime != 0 && interval <= kSecond) return;

    if (text) text->SetText(std::to_string(interval > 0 ? _frameCount * kSecond / interval : 0));
    _lastTime = now;
    _frameCount = 0;
  }

  Handle<Text> text;

 private:
  int64_t _lastTime = 0;  // in milliseconds
  int _frameCount = 0;
};

const Kind& kSimpleFpsKind = Describe<SimpleFPS, Component>("SimpleFPS").Field("text", &SimpleFPS::text);

}  // namespace
}  // namespace lantern
