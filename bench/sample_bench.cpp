// The sample game's frame in its world, where the hero stands among the others, as the server moves them
// about. Its servers run in a process of their own; the client runs here, headless.
#include <filesystem>

#include "child_process.h"
#include "core/services.h"
#include "engine/base/error.h"
#include "ratio.h"
#include "running_app.h"
#include "temporary_folder.h"
#include "world/scene/scene.h"

namespace lantern {
namespace {

constexpr int kUnitsInTheWorld = 6;  // the hero and five others
constexpr int kLongestWayIn = 3000;  // frames
constexpr int kSettlingFrames = 120;

void SampleWorld(benchmark::State& state) {
  namespace fs = std::filesystem;
  const TemporaryFolder work("lantern-sample");
  const std::string& folder = work.GetPath();
  try {
    const fs::path tools = fs::read_symlink("/proc/self/exe").parent_path();
    ChildProcess servers(
        {"python3", fmt::format("{}/sample_world.py", LANTERN_BENCH_FOLDER), tools / "lantern-pack", folder});
    std::string package;
    while (package.empty()) {
      const std::optional<std::string> line = servers.NextLine();
      if (!line) servers.Wait();
      if (line && line->starts_with("ready ")) package = line->substr(6);
    }
    if (package.empty()) throw Error("the sample's servers did not start");
    const RunningApp app = RunningApp::OnPackage(package, folder);
    for (int frame = 0; !Services::scene || Services::scene->GetTotalUnits() < kUnitsInTheWorld; ++frame) {
      if (frame == kLongestWayIn) throw Error("the sample did not enter its world; its log is in {}", folder);
      RunningApp::RunFrames();
    }
    RunningApp::RunFrames(kSettlingFrames);
    for (auto _ : state) RunningApp::RunFrames();
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}
const Milliseconds kSampleWorld("The sample game's frame at its world, in milliseconds", "SampleWorld");

BENCHMARK(SampleWorld)->Iterations(300)->Repetitions(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lantern
