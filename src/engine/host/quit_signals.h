// SIGINT and SIGTERM, which end the client after the frame that sees them. A script that never returns keeps
// that frame from ending, so a client that is still running a few seconds after one is ended at once.
#pragma once

#include <chrono>
#include <thread>

namespace lantern {

// One at a time; the host holds it while it runs.
class QuitSignals {
 public:
  static constexpr std::chrono::seconds kGrace{5};

  // Takes both signals over, SDL's handling included.
  QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;
  // Gives them back to the system's defaults.
  ~QuitSignals();

  // Whether one has arrived.
  static bool Arrived();

 private:
  std::thread _watch;
};

}  // namespace lantern
