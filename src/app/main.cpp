/*
 * Parses the options, sets up the host, launches the app and runs the loop until it ends; an
 * exception on the way is printed and becomes the exit code.
 */
#include <cstdio>

#include "app/game_app.h"
#include "engine/base/background_work.h"
#include "engine/host/host.h"

int main(int argc, char** argv) {
  using namespace lantern;
  try {
    const std::optional<Options> options = Options::Parse(argc, argv);
    // Parsing can end without options and without an error; there is then nothing to run.
    if (!options) return 0;

    Host host(*options);
    BackgroundWork::SetLockstep(options->fixedStep.has_value());
    const Handle<GameApp> app = GameApp::Launch();
    host.Run();
    // First, so that the scripts' last call still finds the scene.
    DestroyNow(app.Get());
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "lantern: {}\n", error.what());
    return Options::kUsageExitCode;
  }
}
