/*
 * Drives the render queue from the main thread with commands that touch plain variables in place
 * of graphics. Work goes in through Record, is handed over by Submit and is waited for by Finish,
 * while Call waits for a result. The tests read what commands wrote after Finish or Stop, or
 * through an atomic, because until then the render thread may still be writing.
 */
#include "engine/render/render_queue.h"

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/engine_test.h"

namespace lantern {
namespace {

// A queue whose thread has no context: the commands only note what they see.
class RenderQueueAcrossThreads : public EngineTest {
 protected:
  RenderQueueAcrossThreads() {
    RenderQueue::Start([this] { _renderThread = std::this_thread::get_id(); }, [] {});
  }
  // Some tests have already called Stop themselves, so a second call must do no harm.
  ~RenderQueueAcrossThreads() override { RenderQueue::Stop(); }

  std::thread::id _renderThread;
};

TEST_F(RenderQueueAcrossThreads, RunsInOrderOnItsThreadWithWhatWasCopiedWhenRecorded) {
  std::vector<int> values{1, 2, 3};
  std::vector<int> seen;
  std::thread::id ranOn;
  RenderQueue::Record([&ranOn] { ranOn = std::this_thread::get_id(); });
  for (int frame = 0; frame < 3; ++frame) {
    RenderQueue::Record([&seen, copy = RenderQueue::Copy(std::span<const int>(values))] {
      seen.insert(seen.end(), copy.begin(), copy.end());
    });
    // Overwrites the source after recording. The command must still see the old values: the first
    // frame gives 1, 2, 3, the next 0, 1, and the last assignment, 20, 21, is never recorded.
    values.assign({frame * 10, frame * 10 + 1});
    RenderQueue::Submit();
  }
  RenderQueue::Finish();
  EXPECT_EQ(ranOn, _renderThread);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0, 1, 10, 11}));
}

// Runs that grow far past the storage of the frames before, and one that grows again after another began,
// reach the render thread whole, in the values written, frame after frame.
TEST_F(RenderQueueAcrossThreads, StreamsRunsWrittenOnceThatStayWholeAsTheyGrow) {
  std::vector<std::vector<int>> seen;
  const auto record = [&seen](const RenderQueue::Streamed<int>& run) {
    // The run is captured by value once it has stopped growing, so the command carries its final
    // extent.
    RenderQueue::Record([&seen, run] {
      const std::span<const int> values = run.Get();
      seen.emplace_back(values.begin(), values.end());
    });
  };
  for (const int count : {3, 200'000, 5}) {
    RenderQueue::Streamed<int> first = RenderQueue::BeginStream<int>();
    *RenderQueue::Extend(first, 1) = -1;
    RenderQueue::Streamed<int> second = RenderQueue::BeginStream<int>();
    int* values = RenderQueue::Extend(second, count);
    for (int at = 0; at < count; ++at) values[at] = at;
    *RenderQueue::Extend(first, 1) = -2;
    record(first);
    record(second);
    RenderQueue::Submit();
  }
  RenderQueue::Finish();
  ASSERT_EQ(seen.size(), 6u);
  for (size_t frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(seen[2 * frame], (std::vector<int>{-1, -2}));
    const std::vector<int>& values = seen[2 * frame + 1];
    ASSERT_EQ(values.size(), (std::vector<size_t>{3, 200'000, 5}[frame]));
    // Asserts rather than expects, so a broken run stops at its first wrong value instead of
    // reporting up to 200,000.
    for (size_t at = 0; at < values.size(); ++at) ASSERT_EQ(values[at], static_cast<int>(at));
  }
}

TEST_F(RenderQueueAcrossThreads, RecordsAFrameWhileTheLastOneRunsButNoFurther) {
  constexpr int kFrames = 200;
  std::atomic<int> ran = 0;
  for (int frame = 1; frame <= kFrames; ++frame) {
    RenderQueue::Record([&ran, frame] {
      // Makes each frame slower to run than to record, so the main thread would race ahead if
      // Submit didn't hold it back.
      std::this_thread::sleep_for(std::chrono::microseconds(50));
      ran = frame;
    });
    RenderQueue::Submit();
    // Submit may return with at most kSubmissionsAhead frames unfinished. With a limit of 1, for
    // example, submitting frame 10 would mean frame 9 has run.
    EXPECT_GE(ran.load(), frame - RenderQueue::kSubmissionsAhead);
  }
  // Stop has to run what is still queued before it ends the thread, or the last frames would be
  // lost.
  RenderQueue::Stop();
  EXPECT_EQ(ran.load(), kFrames);
}

TEST_F(RenderQueueAcrossThreads, GivesResultsAndErrorsBackToTheMainThread) {
  EXPECT_EQ(RenderQueue::Call([] { return std::string("drawn"); }), "drawn");
  EXPECT_THROW(RenderQueue::Call([]() -> int { throw std::runtime_error("out of memory"); }),
               std::runtime_error);

  int after = 0;
  // Nobody waits on a recorded command, so its exception is logged as an error and the next
  // command still runs. An exception inside Call goes to the caller instead.
  RenderQueue::Record([] { throw std::runtime_error("the renderer ran out of memory"); });
  RenderQueue::Record([&after] { after = 1; });
  RenderQueue::Finish();
  EXPECT_EQ(after, 1);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"the renderer ran out of memory"});
}

TEST_F(RenderQueueAcrossThreads, DropsCommandsWithoutItsThread) {
  RenderQueue::Stop();
  bool ran = false;
  RenderQueue::Record([&ran] { ran = true; });
  // With no thread to wait for, Finish must return at once, and Call gives a default value, 0 for
  // int, without running its function.
  RenderQueue::Finish();
  EXPECT_FALSE(ran);
  EXPECT_EQ(RenderQueue::Call([] { return 7; }), 0);
}

}  // namespace
}  // namespace lantern
