#include "core/timer_manager.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace lantern {
namespace {

struct Poller : std::enable_shared_from_this<Poller> {
  void Poll() { ++polls; }
  TimerCallback AsCallback() { return {this, &Poller::Poll}; }

  int polls = 0;
};

class TimerHandOverAcrossThreads : public testing::Test {
 protected:
  TimerHandOverAcrossThreads() { timers.Init(); }

  void RegisterFromAnotherThread() {
    std::thread([this] { timers.RegisterFrameLoop(1, poller->AsCallback()); }).join();
  }

  TimerManager timers;
  std::shared_ptr<Poller> poller = std::make_shared<Poller>();
};

TEST_F(TimerHandOverAcrossThreads, FiresAtTheNextPassAndDoesNotKeepItsTarget) {
  RegisterFromAnotherThread();
  timers.Update(0);
  EXPECT_EQ(poller->polls, 1);

  const std::weak_ptr<Poller> watched = std::exchange(poller, nullptr);
  timers.Update(0);
  EXPECT_TRUE(watched.expired());
}

TEST_F(TimerHandOverAcrossThreads, IsNotOvertakenByALaterRemoval) {
  RegisterFromAnotherThread();
  timers.Unregister(poller->AsCallback());
  timers.Update(0);
  EXPECT_EQ(poller->polls, 0);
}

// Passes run all the while, so each hand-over meets a pass at a different point.
TEST_F(TimerHandOverAcrossThreads, KeepsEachThreadsOrderWhilePassesRun) {
  constexpr int kThreads = 4;
  constexpr int kEach = 300;
  std::vector<std::shared_ptr<Poller>> once(kThreads * kEach);
  std::vector<std::shared_ptr<Poller>> removed(kThreads * kEach);
  for (auto* list : {&once, &removed}) {
    for (auto& target : *list) target = std::make_shared<Poller>();
  }

  std::atomic<int> running = kThreads;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int i = thread * kEach; i < (thread + 1) * kEach; ++i) {
        timers.RegisterFrameOnce(1, once[i]->AsCallback());
        timers.RegisterFrameLoop(1, removed[i]->AsCallback());
        timers.Unregister(removed[i]->AsCallback());
      }
      --running;
    });
  }
  while (running > 0) timers.Update(0);
  threads.clear();
  timers.Update(0);

  std::vector<int> removedPolls;
  for (const auto& target : removed) removedPolls.push_back(target->polls);
  timers.Update(0);
  for (size_t i = 0; i < once.size(); ++i) {
    ASSERT_EQ(once[i]->polls, 1) << i;
    ASSERT_EQ(removed[i]->polls, removedPolls[i]) << "still registered: " << i;
  }
}

}  // namespace
}  // namespace lantern
