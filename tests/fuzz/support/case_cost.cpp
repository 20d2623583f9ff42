#include "support/case_cost.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <thread>

#include <sanitizer/allocator_interface.h>

#include "engine/base/content_budget.h"
#include "support/sandbox.h"

namespace lantern::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int64_t kNoLimit = std::numeric_limits<int64_t>::max();
constexpr double kMebibyte = 1 << 20;

// The heap that the process holds now, counted by the sanitizer's hooks on every thread. Blocks made before
// the hooks were installed are taken off when freed, so only differences mean anything.
std::atomic<int64_t> live{0};
// What `live` may reach during the case that runs, and what it was when the case began.
std::atomic<int64_t> heapLimit{kNoLimit};
std::atomic<int64_t> heapAtStart{0};
std::atomic<size_t> caseSize{0};
std::atomic<bool> reported{false};

// Runs inside the allocator, so it formats into a buffer of its own; what Fail allocates only counts again.
void FailHeap(int64_t now) {
  if (reported.exchange(true)) return;
  const int64_t start = heapAtStart.load();
  char report[256];
  std::snprintf(
      report, sizeof report,
      "a case of %zu bytes held %.0f MiB of heap more than when it began, past its limit of %.0f MiB "
      "(%zu bytes for each byte of input, and %.0f MiB)",
      caseSize.load(), static_cast<double>(now - start) / kMebibyte,
      static_cast<double>(heapLimit.load() - start) / kMebibyte, kHeapPerInputByte,
      static_cast<double>(kHeapFloor) / kMebibyte);
  Fail(report);
}

void OnMalloc(const volatile void* /*block*/, size_t size) {
  const int64_t now =
      live.fetch_add(static_cast<int64_t>(size), std::memory_order_relaxed) + static_cast<int64_t>(size);
  if (now > heapLimit.load(std::memory_order_relaxed)) FailHeap(now);
}

void OnFree(const volatile void* block) {
  if (block) {
    live.fetch_sub(static_cast<int64_t>(__sanitizer_get_allocated_size(block)), std::memory_order_relaxed);
  }
}

// Before main, while the process still has one thread, as the sanitizer requires.
const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

[[noreturn]] void FailFrame(Clock::duration took, bool stillRunning) {
  char report[160];
  std::snprintf(report, sizeof report, "a frame %s %.1f s, past the limit of %.1f s a frame",
                stillRunning ? "has run for" : "took", Seconds(took), Seconds(kFrameLimit));
  Fail(report);
}

// When the frame that runs began, or zero between frames.
std::atomic<Clock::rep> frameStart{0};

void WatchFrames() {
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const Clock::rep start = frameStart.load();
    if (start == 0) continue;
    const Clock::duration took = Clock::now() - Clock::time_point(Clock::duration(start));
    if (took > kFrameLimit) FailFrame(took, true);
  }
}

}  // namespace

CaseCost::CaseCost(size_t inputSize) {
  Check(hooksInstalled, "the sanitizer did not take the hooks that count the heap");
  ContentBudget::SetLimit(kFuzzContentBudget);
  const int64_t start = live.load();
  caseSize = inputSize;
  heapAtStart = start;
  heapLimit = start + static_cast<int64_t>(kHeapPerInputByte * inputSize + kHeapFloor);
}

CaseCost::~CaseCost() { heapLimit = kNoLimit; }

TimedFrame::TimedFrame() : _start(Clock::now()) {
  static const bool watching = [] {
    std::thread(WatchFrames).detach();
    return true;
  }();
  (void)watching;
  frameStart = _start.time_since_epoch().count();
}

TimedFrame::~TimedFrame() {
  frameStart = 0;
  const Clock::duration took = Clock::now() - _start;
  if (took > kFrameLimit) FailFrame(took, false);
}

}  // namespace lantern::fuzz
