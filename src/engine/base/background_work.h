// A few threads for the work that would hold a frame too long: reading and decoding content.
#pragma once

#include <functional>
#include <memory>

namespace lantern {

class BackgroundWork {
 public:
  using Job = std::function<void()>;

  // Runs the job on one of the threads, in the order given, unless nobody holds it by then.
  static void Add(std::weak_ptr<Job> job);

  // For runs at a fixed step: work that the main thread awaits is then always done in the next frame, however
  // slow the machine is, and the main thread waits for it there.
  static void SetLockstep(bool lockstep);
  static bool InLockstep();
};

}  // namespace lantern
