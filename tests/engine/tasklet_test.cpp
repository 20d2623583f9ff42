/*
 * Checks when coroutine tasklets resume and what ends them: their owner, their own Stop or a
 * throw. Tests start a tasklet and move time with RunFrames, and the tasklet reports through
 * pointers to the test's locals or through a raised error. The waits sit in nested tasklets, so
 * passing control back to the outer one is covered too.
 */
#include "engine/tasklet/tasklet.h"

#include <gmock/gmock.h>

#include "engine/base/clock.h"
#include "engine/base/scope_exit.h"
#include "engine/scene/holon.h"
#include "support/engine_test.h"

namespace lantern {
namespace {

using Tasklets = EngineTest;
using testing::ElementsAre;

Tasklet WaitOnce(Wait wait) { co_await wait; }

Tasklet NoteFrames(std::vector<int>* frames) {
  const int first = Clock::Frame();
  for (const Wait wait : {NextFrame(), EndOfFrame(), Seconds(0.3f), RealSeconds(0.3f)}) {
    frames->push_back(Clock::Frame() - first);
    co_await WaitOnce(wait);
  }
  frames->push_back(Clock::Frame() - first);
}

TEST_F(Tasklets, WaitsEndOnTheRightFrame) {
  std::vector<int> frames;
  Clock::SetScale(0.5f);
  const TaskletHandle handle = StartTasklet(NoteFrames(&frames));
  RunFrames(12, 0.1);
  Clock::SetScale(1);
  // At half speed a frame of 0.1 adds 0.05 of game time, so Seconds(0.3f) takes six frames (1 to
  // 7) and RealSeconds(0.3f) three (7 to 10). EndOfFrame resumes within frame 1.
  EXPECT_THAT(frames, ElementsAre(0, 1, 1, 7, 10));
  EXPECT_FALSE(handle.IsRunning());
}

Tasklet CountPhysicsSteps(int* steps, bool* cleanedUp) {
  const ScopeExit cleanUp([=] { *cleanedUp = true; });
  for (;; ++*steps) {
    co_await WaitOnce(PhysicsStep());
    EXPECT_EQ(Clock::Delta(), 0.02f);
  }
}

TEST_F(Tasklets, StopWithTheirOwnerAndCleanUp) {
  Holon* holon = Holon::Create("owner");
  int steps = 0;
  bool cleanedUp = false;
  StartTasklet(CountPhysicsSteps(&steps, &cleanedUp), holon->AddComponent<Component>());
  // One frame of 2 seconds holds 100 physics steps of 0.02. The second such frame, after the owner
  // is inactive, must add none.
  RunFrames(1, 2.0);
  holon->SetActive(false);
  EXPECT_TRUE(cleanedUp);
  RunFrames(1, 2.0);
  EXPECT_EQ(steps, 100);
}

Tasklet StopSelfThenFail(const TaskletHandle* self) {
  co_await NextFrame();
  if (self) {
    self->Stop();
    co_await NextFrame();
  }
  throw Error("raised");
}

Tasklet Nest(const TaskletHandle* self) {
  co_await StopSelfThenFail(self);
  ADD_FAILURE() << "went on";
}

TEST_F(Tasklets, EndWhenTheyStopThemselvesOrThrow) {
  // The tasklet gets the handle's address before the handle is set; it reads it a frame later,
  // when the assignment is done.
  const TaskletHandle stopping = StartTasklet(Nest(&stopping));
  const TaskletHandle failing = StartTasklet(Nest(nullptr));
  RunFrames(3);
  EXPECT_FALSE(stopping.IsRunning() || failing.IsRunning());
  EXPECT_THAT(TakeErrors(), ElementsAre("raised"));
}

}  // namespace
}  // namespace lantern
