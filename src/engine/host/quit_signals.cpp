#include "engine/host/quit_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string_view>

#include <semaphore.h>
#include <unistd.h>

namespace lantern {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

std::atomic<int> arrived = 0;
std::atomic<bool> ending = false;
// Posted by the first signal and by the end of the host; a semaphore is what a signal handler may post.
sem_t wake;

void OnSignal(int number) {
  int none = 0;
  if (arrived.compare_exchange_strong(none, number)) sem_post(&wake);
}

void WaitForWake() {
  while (sem_wait(&wake) != 0 && errno == EINTR) {
  }
}

// True when woken before the time.
bool WaitForWake(std::chrono::seconds time) {
  timespec until;
  clock_gettime(CLOCK_REALTIME, &until);
  until.tv_sec += time.count();
  for (;;) {
    if (sem_timedwait(&wake, &until) == 0) return true;
    if (errno != EINTR) return false;
  }
}

void Watch() {
  WaitForWake();
  if (ending || WaitForWake(QuitSignals::kGrace) || ending) return;
  constexpr std::string_view kMessage =
      "lantern: a script has kept the client from ending since the signal to quit; it ends now\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
  _exit(128 + arrived);
}

}  // namespace

QuitSignals::QuitSignals() {
  arrived = 0;
  ending = false;
  sem_init(&wake, 0, 0);
  _watch = std::thread(&Watch);
  struct sigaction action = {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  for (const int number : kSignals) sigaction(number, &action, nullptr);
}

QuitSignals::~QuitSignals() {
  for (const int number : kSignals) std::signal(number, SIG_DFL);
  ending = true;
  sem_post(&wake);
  // A signal may have posted too; one post wakes the watch for each of its waits.
  sem_post(&wake);
  _watch.join();
  sem_destroy(&wake);
}

bool QuitSignals::Arrived() { return arrived != 0; }

}  // namespace lantern
