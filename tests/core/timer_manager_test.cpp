#include "core/timer_manager.h"

#include <gtest/gtest.h>

namespace lantern {
namespace {

struct Poller : std::enable_shared_from_this<Poller> {
  void Poll() { ++polls; }
  TimerCallback AsCallback() { return {this, &Poller::Poll}; }

  int polls = 0;
};

class TimerHandOver : public testing::Test {
 protected:
  TimerHandOver() { timers.Init(); }

  void RegisterFromAnotherThread() {
    std::thread([this] { timers.RegisterFrameLoop(1, poller->AsCallback()); }).join();
  }

  TimerManager timers;
  std::shared_ptr<Poller> poller = std::make_shared<Poller>();
};

TEST_F(TimerHandOver, FiresAtTheNextPassAndDoesNotKeepItsTarget) {
  RegisterFromAnotherThread();
  timers.Update(0);
  EXPECT_EQ(poller->polls, 1);

  const std::weak_ptr<Poller> watched = std::exchange(poller, nullptr);
  timers.Update(0);
  EXPECT_TRUE(watched.expired());
}

TEST_F(TimerHandOver, IsNotOvertakenByALaterRemoval) {
  RegisterFromAnotherThread();
  timers.Unregister(poller->AsCallback());
  timers.Update(0);
  EXPECT_EQ(poller->polls, 0);
}

}  // namespace
}  // namespace lantern
