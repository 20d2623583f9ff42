/*
 * Checks how web requests end when their replies are decoded on real worker threads. The fixture's
 * requests read scratch files, and each decode blocks on a future whose promise the test holds, so
 * the test decides when a worker goes on. The test thread runs frames until a flag or the
 * request's state shows the wanted point, then looks at the shared list of finished replies.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

#include "engine/base/background_work.h"
#include "engine/http/web_request.h"
#include "support/engine_test.h"
#include "support/test_files.h"

namespace lantern {
namespace {

// Decodes its reply on a worker, where the decode waits until the test lets it go on.
class SlowRequest final : public WebRequest {
 public:
  SlowRequest(std::string url, std::shared_future<void> release, std::vector<std::string>& finished)
      : WebRequest(std::move(url)), _release(std::move(release)), _finished(finished) {}

  std::atomic<bool> started = false;
  std::atomic<bool> decoded = false;

 private:
  void OnReply() override {
    // The worker only sets flags and returns the finishing step. The list changes in that step,
    // which has to wait for the request's turn and must not run after an abort.
    DecodeInBackground([this, release = _release, reply = GetReply()] {
      started = true;
      release.wait();
      decoded = true;
      return Finishing([this, reply] { _finished.push_back(reply); });
    });
  }

  std::shared_future<void> _release;
  std::vector<std::string>& _finished;
};

class WebRequestDecodeAcrossThreads : public EngineTest {
 protected:
  // A decode blocks until the test thread fulfils its promise, so it needs a thread of its own.
  WebRequestDecodeAcrossThreads() { BackgroundWork::SetLockstep(false); }

  std::shared_ptr<SlowRequest> Send(const std::string& text, std::shared_future<void> release) {
    std::ofstream(_folder / text) << text;
    auto request = std::make_shared<SlowRequest>("file://" + (_folder / text), std::move(release), _finished);
    request->Send();
    return request;
  }

  // The transfers and the workers take real time.
  template <class Condition>
  void RunUntil(const Condition& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition() && std::chrono::steady_clock::now() < deadline) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(condition());
  }

  ScratchFolder _folder;
  std::vector<std::string> _finished;
};

TEST_F(WebRequestDecodeAcrossThreads, RequestsEndInTheOrderOfTheirRepliesWhateverTheirDecodesTake) {
  std::promise<void> slow;
  std::promise<void> quick;
  quick.set_value();
  const auto first = Send("first", slow.get_future().share());
  // Once the first decode has started, its reply is in, which fixes the order before the second is
  // sent.
  RunUntil([&] { return first->started.load(); });
  const auto second = Send("second", quick.get_future().share());
  RunUntil([&] { return second->decoded.load(); });
  // The flag is set before the finishing step is returned, so a wrong early finish needs these
  // frames to show.
  RunFrames(3);
  EXPECT_FALSE(first->IsDone());
  EXPECT_FALSE(second->IsDone());

  slow.set_value();
  RunUntil([&] { return first->IsDone(); });
  EXPECT_TRUE(second->IsDone());
  EXPECT_THAT(_finished, testing::ElementsAre("first", "second"));
  EXPECT_FALSE(first->HasFailed());
}

TEST_F(WebRequestDecodeAcrossThreads, AnAbortedDecodeNeverFinishes) {
  std::promise<void> slow;
  const auto request = Send("aborted", slow.get_future().share());
  RunUntil([&] { return request->started.load(); });
  request->Abort();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->GetError(), "Request aborted");
  slow.set_value();
  RunUntil([&] { return request->decoded.load(); });
  RunFrames(2);
  EXPECT_THAT(_finished, testing::IsEmpty());
}

}  // namespace
}  // namespace lantern
