#include "assets/write_queue.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "assets/file_helper.h"
#include "engine/base/files.h"
#include "support/test_files.h"

namespace lantern {
namespace {

// Four threads write, read back and delete at once, while the main thread watches the queue; then the queue
// shuts down as it does at exit, and starts again for a later write.
TEST(FileWritesAcrossThreads, EachPathEndsWithItsLastWriteAndEveryWriterEnds) {
  constexpr int kThreads = 4;
  constexpr int kEach = 400;
  constexpr int kPathsEach = 5;
  const ScratchFolder folder;
  const auto pathOf = [&](int thread, int i) {
    return folder / fmt::format("t{}_{}", thread, i % kPathsEach);
  };
  const std::string doomed = folder / "doomed";

  std::vector<std::vector<std::shared_ptr<KFileWriter>>> writers(kThreads);
  std::atomic<int> running = kThreads;
  std::vector<std::jthread> threads;
  for (int thread = 0; thread < kThreads; ++thread) {
    threads.emplace_back([&, thread] {
      for (int i = 0; i < kEach; ++i) {
        const std::string bytes = fmt::format("{} {}", thread, i);
        writers[thread].push_back(KFileHelper::WriteFile(pathOf(thread, i), bytes));
        // A read sees the newest bytes, whether they wait, are being written or are on disk.
        EXPECT_EQ(KFileHelper::ReadFile(pathOf(thread, i)), bytes);
        writers[thread].push_back(KFileHelper::WriteFile(doomed, bytes));
        if (i % 7 == 0) KFileHelper::DeleteFile(doomed);
      }
      --running;
    });
  }
  while (running > 0) {
    WriteQueue::Get().Count();
    WriteQueue::Get().FindNewest(doomed);
    WriteQueue::Get().WaitUntilEmpty(std::chrono::milliseconds(1));
  }
  threads.clear();
  KFileHelper::DeleteFile(doomed);
  WriteQueue::Get().Drain();

  EXPECT_EQ(WriteQueue::Get().Count(), 0u);
  EXPECT_FALSE(FileExists(doomed));
  for (int thread = 0; thread < kThreads; ++thread) {
    for (int i = kEach - kPathsEach; i < kEach; ++i) {
      EXPECT_EQ(ReadWholeFile(pathOf(thread, i)), fmt::format("{} {}", thread, i));
    }
    for (const auto& writer : writers[thread]) {
      ASSERT_TRUE(writer->IsWrited()) << writer->GetPath();
      EXPECT_TRUE(writer->GetPath() == doomed || !writer->HasError()) << writer->GetPath();
    }
  }

  const auto later = KFileHelper::WriteFile(folder / "later", "after the shutdown");
  WriteQueue::Get().Drain();
  EXPECT_TRUE(later->IsWrited());
  EXPECT_EQ(ReadWholeFile(folder / "later"), "after the shutdown");
}

}  // namespace
}  // namespace lantern
