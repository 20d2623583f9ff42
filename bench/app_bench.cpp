// What the main loop costs a game that has many timers waiting.
#include "core/services.h"
#include "core/timer_manager.h"
#include "ratio.h"
#include "running_app.h"

namespace lantern {
namespace {

void TimerPass(benchmark::State& state) {
  const RunningApp app;
  app.RunScript("for i = 1, 1000 do GameApp.TimerManager:RegisterLoop(1e6, function() return i end) end");
  const size_t before = AllocationCount();
  for (auto _ : state) Services::timerManager->Update(0);
  const size_t allocations = AllocationCount() - before;
  state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(TimerPass)->Iterations(1000);

const Limit kTimerPass("Allocations in a pass over 1,000 timers", "TimerPass", "allocations", 0);

}  // namespace
}  // namespace lantern
