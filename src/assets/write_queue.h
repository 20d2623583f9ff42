// The pending file writes, and the one thread that performs them in order.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <thread>

#include "assets/file_writer.h"

namespace lantern {

// Any thread may use it. Paths are compared as they are written.
class WriteQueue {
 public:
  static WriteQueue& Get();

  // A writer of that path that still waits takes the new bytes, and keeps its place.
  std::shared_ptr<KFileWriter> Add(std::string path, std::optional<std::string> bytes);
  // The writer whose bytes the file will hold, or null when none is pending.
  std::shared_ptr<KFileWriter> FindNewest(const std::string& path);
  // Abandons the path's waiting writers, and waits out its write in progress.
  void Cancel(const std::string& path);

  // With the write in progress.
  size_t Count();
  void WaitUntilEmpty(std::chrono::milliseconds atMost);
  void WaitUntilEmpty();
  // Finishes the pending writes and ends the thread. A later write starts another.
  void Drain();

 private:
  WriteQueue() = default;

  void Serve(std::stop_token stop);
  std::shared_ptr<KFileWriter> FindWaiting(const std::string& path) const;

  std::mutex _lock;
  std::condition_variable_any _changed;
  std::deque<std::shared_ptr<KFileWriter>> _writers;  // at most one for each path
  std::shared_ptr<KFileWriter> _writing;
  std::jthread _writeThread;  // last, so that it ends before the rest goes
};

}  // namespace lantern
