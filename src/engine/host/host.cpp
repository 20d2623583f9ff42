/*
 * Owns the window and the optional input file, and runs the frame loop. The constructor configures
 * Application, then creates the parts and publishes them in Parts::current, through which the
 * static callbacks for polling and drawing reach them. Run lets each frame wait for its turn, runs
 * it and presents the window, until a quit is requested or the frame count is reached.
 */
#include "engine/host/host.h"

#include <chrono>
#include <thread>

#include "engine/base/clock.h"
#include "engine/base/engine_log.h"
#include "engine/base/files.h"
#include "engine/base/frame.h"
#include "engine/host/application.h"
#include "engine/host/input.h"
#include "engine/host/input_file.h"
#include "engine/host/quit_signals.h"
#include "engine/host/window.h"
#include "engine/render/graphics.h"
#include "engine/render/image_file.h"

namespace lantern {
namespace {

// Set by Run at the start of each paced frame. With a fixed step it is not set, and RealTimeNow
// then gives the clock's value alone.
std::optional<std::chrono::steady_clock::time_point> frameStart;

// Holds each frame back until its turn, and measures the time between frames.
class Pacer {
 public:
  double WaitForFrame() {
    std::this_thread::sleep_until(_due);
    const Time now = std::chrono::steady_clock::now();
    // Counting from the planned time keeps the rate exact; frames that were missed are not made up for.
    const Seconds period(Period());
    // With a period of 10 ms and a frame due at 100, waking at 103 makes the next one due at 110,
    // but waking at 115 makes it due at 125.
    _due = now - _due < period ? _due + period : now + period;
    // This is the time from wake to wake, sleep included; the first call measures from the pacer's
    // creation.
    return (now - std::exchange(_last, now)).count();
  }

 private:
  using Seconds = std::chrono::duration<double>;
  using Time = std::chrono::time_point<std::chrono::steady_clock, Seconds>;

  // A vsync count wins over the target rate. At 60 Hz, a count of 2 gives 1/30 s whatever the
  // target; a count of 0 gives 1/20 s for a target of 20, and 1/60 s without a target.
  static double Period() {
    const double refresh = 1.0 / Screen::GetRefreshRate();
    if (Screen::GetVSyncCount() > 0) return Screen::GetVSyncCount() * refresh;
    return Clock::GetTargetFrameRate() > 0 ? 1.0 / Clock::GetTargetFrameRate() : refresh;
  }

  Time _last = std::chrono::steady_clock::now();
  Time _due = _last;
};

std::unique_ptr<InputFile> OpenInput(const Options& options) {
  return options.input.empty() ? nullptr : std::make_unique<InputFile>(options.input);
}

}  // namespace

struct Host::Parts {
  explicit Parts(const Options& options) : options(options), input(OpenInput(options)), window(options) {}

  static void Poll() {
    current->window.PollEvents();
    if (current->input) current->input->Step();
  }

  static void Draw() {
    // The hook is registered statically, so it can be called while no host exists.
    if (!current) return;
    Graphics::DrawFrame(current->window.BeginFrame());
    if (const auto path = current->input ? current->input->TakeScreenshotPath() : std::nullopt) {
      WriteFileAtomically(*path, EncodePng(current->window.Capture()));
    }
  }

  static inline Parts* current = nullptr;
  static inline const FrameHook kDraw{FramePhase::Draw, &Draw};

  // First, so that it goes last and covers the whole of the shutting down.
  QuitSignals quitSignals;
  Options options;
  std::unique_ptr<InputFile> input;
  Window window;
};

Host::Host(const Options& options) {
  Application::Configure(options);
  _parts = std::make_unique<Parts>(options);
  Parts::current = _parts.get();
  Input::SetSource(&Parts::Poll);
}

Host::~Host() {
  // The engine shuts down while the window and the input still exist: _parts is destroyed only
  // after this body.
  ShutDownEngine();
  Parts::current = nullptr;
  Screen::Reset({});
}

double Host::RealTimeNow() {
  if (!frameStart) return Clock::PreciseRealTime();
  const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - *frameStart;
  return Clock::PreciseRealTime() + taken.count();
}

void Host::Run() {
  const Options& options = _parts->options;
  Pacer pacer;
  // With frames at 3, the frames 0, 1 and 2 run. A negative number is never met, so only a quit
  // ends the loop.
  for (int64_t frame = 0; !Application::IsQuitRequested() && frame != options.frames; ++frame) {
    const double step = options.fixedStep ? *options.fixedStep : pacer.WaitForFrame();
    // Taken after the wait, so that RealTimeNow adds only the time spent since the frame began.
    if (!options.fixedStep) frameStart = std::chrono::steady_clock::now();
    RunFrame(step);
    _parts->window.Present();
  }
  RunGuarded([] { Application::Quitting().Invoke(); });
}

Bitmap Host::Capture() const { return _parts->window.Capture(); }

}  // namespace lantern
