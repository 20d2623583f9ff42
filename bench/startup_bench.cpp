// What exporting every class to a new script state costs within a start of the whole application.
#include "ratio.h"
#include "running_app.h"
#include "script/lua_state.h"

namespace lantern {
namespace {

void StartUp(benchmark::State& state) {
  for (auto _ : state) const RunningApp app;
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

// The state's libraries and its base script are counted too, so this is an upper bound.
void ScriptState(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LuaState::Create());
}
BENCHMARK(ScriptState)->Unit(benchmark::kMillisecond);

const Ratio kRegistration("A new script state with every class, against a start of the application",
                          "ScriptState", "StartUp", 0.035);
// Measured in a fresh process, by a child role of its own.
const Ratio kFirstState(
    "The first script state of a process, with what a process makes once, against a start",
    "FirstStateProcess:seconds", "StartUp", 0.05);

}  // namespace
}  // namespace lantern
