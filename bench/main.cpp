// Runs the benchmarks and prints each ratio beside its target.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "process_bench.h"
#include "ratio.h"

namespace lantern {
namespace {

// A figure is a benchmark's time, or one of its counters under "<benchmark>:<counter>".
struct Target {
  // An empty baseline marks a target that is a plain figure and not a ratio.
  std::string title, figure, baseline;
  double limit;  // NaN for none
  double scale = 1;
};

// "Layout/200" has no colon and comes back whole; "SlotPanel:batches" gives "SlotPanel".
std::string BenchmarkOf(const std::string& figure) { return figure.substr(0, figure.find(':')); }

// Targets are registered by constants in several source files, whose order of construction is not
// fixed. A local static exists from the first call on, whichever comes first.
std::vector<Target>& Targets() {
  static std::vector<Target> targets;
  return targets;
}

// Counts for each thread apart, so work on other threads does not show in a benchmark's figure.
thread_local size_t allocationCount = 0;

// Keeps the best of the repetitions, which is the one that the rest of the machine disturbed least.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Means and other aggregates of the repetitions are left out.
      if (run.run_type != Run::RT_Iteration) continue;
      // Built from the parts, so that suffixes for settings such as a fixed iteration count stay
      // out and the name matches the targets': "Layout" with argument 200 gives "Layout/200".
      std::string name = run.run_name.function_name;
      if (!run.run_name.args.empty()) name += "/" + run.run_name.args;
      if (run.error_occurred) {
        _failures.try_emplace(name, run.error_message);
        continue;
      }
      // Seconds for one iteration, whatever unit the console shows.
      Record(name, run.real_accumulated_time / static_cast<double>(run.iterations));
      for (const auto& [counter, value] : run.counters) Record(name + ":" + counter, value);
    }
    // The console gets one line for each benchmark, that of its first repetition, while the
    // figures take in all of them.
    if (runs.front().run_type == Run::RT_Iteration) ConsoleReporter::ReportRuns({runs.front()});
  }

  void PrintTargets() const {
    fmt::print("\n{:<84} {:>9} {:>7}\n", "Target", "measured", "limit");
    for (const Target& target : Targets()) {
      const bool isRatio = !target.baseline.empty();
      if (const std::string failure = FailureOf(target); !failure.empty()) {
        const std::string limit = std::isnan(target.limit) ? "" : fmt::format("{}", target.limit);
        fmt::print("{:<84} {:>9} {:>7} FAILED: {}\n", target.title, "", limit, failure);
        continue;
      }
      // A benchmark that was not run, for instance because of a filter, leaves its targets out of
      // the table.
      if (!_figures.contains(target.figure) || (isRatio && !_figures.contains(target.baseline))) continue;
      const double measured =
          target.scale * _figures.at(target.figure) / (isRatio ? _figures.at(target.baseline) : 1);
      if (std::isnan(target.limit)) {
        fmt::print("{:<84} {:>9.3f}\n", target.title, measured);
        continue;
      }
      // A figure equal to its limit meets it. With a limit of 0.05, 0.2 ms against 10 ms gives
      // 0.02 and is met.
      fmt::print("{:<84} {:>9.3f} {:>7} {}\n", target.title, measured, target.limit,
                 measured <= target.limit ? "met" : "MISSED");
    }
  }

 private:
  // Why a benchmark that the target needs failed, or nothing.
  std::string FailureOf(const Target& target) const {
    for (const std::string& figure : {target.figure, target.baseline}) {
      if (figure.empty()) continue;
      if (const auto failed = _failures.find(BenchmarkOf(figure)); failed != _failures.end()) {
        return fmt::format("{}: {}", failed->first, failed->second);
      }
    }
    return {};
  }

  // Lower counts as better for times and counters alike: 0.30, 0.25 and 0.28 leave 0.25. A ratio
  // thus divides two bests, which may come from different repetitions.
  void Record(const std::string& figure, double value) {
    double& best = _figures.try_emplace(figure, value).first->second;
    best = std::min(best, value);
  }

  std::map<std::string, double> _figures;
  std::map<std::string, std::string> _failures;
};

}  // namespace

Ratio::Ratio(const char* title, const char* measured, const char* baseline, double target) {
  Targets().push_back({title, measured, baseline, target});
}

Ratio::Ratio(const char* title, const char* measured, const char* baseline)
    : Ratio(title, measured, baseline, std::numeric_limits<double>::quiet_NaN()) {}

Milliseconds::Milliseconds(const char* title, const char* benchmark) {
  // Times are recorded in seconds, so the scale of 1000 prints milliseconds; without a limit there
  // is no verdict.
  Targets().push_back({title, benchmark, "", std::numeric_limits<double>::quiet_NaN(), 1000});
}

Limit::Limit(const char* title, const char* benchmark, const char* counter, double target) {
  // Joins the names just as ReportRuns does for a counter; the two must stay alike or the target
  // finds no figure.
  Targets().push_back({title, fmt::format("{}:{}", benchmark, counter), "", target});
}

size_t AllocationCount() { return allocationCount; }

}  // namespace lantern

// Replaces the global operator for the whole program. The standard array form comes through here
// too, but direct calls of malloc are not counted.
[[gnu::noinline]] void* operator new(size_t size) {
  ++lantern::allocationCount;
  // malloc may return null for 0 bytes, which would look like a lack of memory, so at least one
  // byte is asked for.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
// Memory from malloc must go back through free, so both forms of delete are replaced along with
// new.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }

int main(int argc, char** argv) {
  // Comes before the benchmark setup, so that a process started for a child role does that and
  // exits without running benchmarks.
  if (const std::optional<int> exitCode = lantern::RunChildRole(argc, argv)) return *exitCode;
  std::string defaults[] = {"--benchmark_repetitions=3", "--benchmark_min_time=0.2"};
  std::vector<char*> arguments{argv[0], defaults[0].data(), defaults[1].data()};
  // The caller's flags follow the defaults, so a repeated flag takes the caller's value.
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  lantern::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Printed after all benchmarks have run, as a ratio may need figures from two of them. A missed
  // target shows in the table and does not change the exit code.
  reporter.PrintTargets();
}
