// What one case may cost, judged as well as whether it crashes: the heap that it holds at its peak, against
// the size of its input, and the time of each frame that it runs. Small hostile inputs that take a gigabyte
// or stall the client are faults as much as crashes are, and coverage alone never shows them.
#pragma once

#include <chrono>
#include <cstddef>

namespace lantern::fuzz {

// The content budget that the client runs under while it is fuzzed: small, so that what escapes it shows
// well below the memory of the machine.
inline constexpr size_t kFuzzContentBudget = size_t{64} << 20;
// A case may hold this many bytes of heap for each byte of its input, over what was live when it began, for
// the copies of its input that the client holds while it reads it: archives and their entries, strings,
// the texts of labels.
inline constexpr size_t kHeapPerInputByte = 16;
// ... and this much besides: the content budget twice over, since a decoded image or sound is held once by
// the client and once by the renderer or the sound device that it is handed to, and room for the rest.
inline constexpr size_t kHeapFloor = 2 * kFuzzContentBudget + (size_t{64} << 20);
// A frame of the client, or a layout pass over the text that a case shows, may take this long under the
// sanitizers, which slow the client two to three times: about what a player notices in a release build, and
// four times the slowest frame of real content.
inline constexpr std::chrono::milliseconds kFrameLimit{1000};

// Judges one case from its construction to its destruction. The heap of every thread counts; the case fails
// the moment it passes its limit, with a report and the stack of the allocation that passed it. Each case
// also runs under the content budget above.
class CaseCost {
 public:
  explicit CaseCost(size_t inputSize);
  CaseCost(const CaseCost&) = delete;
  CaseCost& operator=(const CaseCost&) = delete;
  ~CaseCost();
};

// Times one frame from its construction to its destruction, failing the case when it passes kFrameLimit:
// at the end, or from a watchdog while it still runs, so that a frame which stalls far longer is reported as
// such rather than as the case's timeout.
class TimedFrame {
 public:
  TimedFrame();
  TimedFrame(const TimedFrame&) = delete;
  TimedFrame& operator=(const TimedFrame&) = delete;
  ~TimedFrame();

 private:
  std::chrono::steady_clock::time_point _start;
};

}  // namespace lantern::fuzz
