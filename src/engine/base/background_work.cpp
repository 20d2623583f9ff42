/*
 * Queues jobs for three threads that start with the first `Add`. Jobs begin in order but may
 * overlap and finish out of order. The lockstep flag is only stored here and does not change how
 * the queue runs.
 */
#include "engine/base/background_work.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace lantern {
namespace {

std::atomic<bool> inLockstep = false;

class Workers {
 public:
  static Workers& Get() {
    static Workers workers;
    return workers;
  }

  void Add(std::weak_ptr<BackgroundWork::Job> job) {
    const std::scoped_lock lock(_lock);
    _jobs.push_back(std::move(job));
    _changed.notify_one();
  }

 private:
  Workers() {
    for (std::jthread& thread : _threads)
      thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
  }

  void Serve(std::stop_token stop) {
    std::unique_lock lock(_lock);
    // A stop request ends the thread even when jobs are still queued.
    while (_changed.wait(lock, stop, [this] { return !_jobs.empty(); }) && !stop.stop_requested()) {
      const std::weak_ptr<BackgroundWork::Job> next = std::move(_jobs.front());
      _jobs.pop_front();
      // Released while the job runs, so that other threads can take jobs and the job itself can
      // add more.
      lock.unlock();
      // The shared pointer keeps the job alive until it returns, even if its owner lets go
      // meanwhile.
      if (const std::shared_ptr<BackgroundWork::Job> job = next.lock()) (*job)();
      lock.lock();
    }
  }

  std::mutex _lock;
  std::condition_variable_any _changed;
  std::deque<std::weak_ptr<BackgroundWork::Job>> _jobs;
  std::jthread _threads[3];  // last, so that they end before the rest goes
};

}  // namespace

void BackgroundWork::Add(std::weak_ptr<Job> job) { Workers::Get().Add(std::move(job)); }

void BackgroundWork::SetLockstep(bool lockstep) { inLockstep = lockstep; }

bool BackgroundWork::InLockstep() { return inLockstep; }

}  // namespace lantern
