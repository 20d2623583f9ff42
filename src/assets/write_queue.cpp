#include "assets/write_queue.h"

#include <algorithm>

#include <sys/resource.h>
#include <unistd.h>

#include "engine/base/frame.h"

namespace lantern {
namespace {

// After being idle, the thread lets the rest of a burst arrive, so that repeated writes of one path merge.
constexpr std::chrono::milliseconds kGatherTime(3);
constexpr int kBelowNormalPriority = 5;

const ShutdownHook kDrain([] { WriteQueue::Get().Drain(); });

}  // namespace

WriteQueue& WriteQueue::Get() {
  static WriteQueue queue;
  return queue;
}

std::shared_ptr<KFileWriter> WriteQueue::Add(std::string path, std::optional<std::string> bytes) {
  const std::scoped_lock lock(_lock);
  if (const auto waiting = FindWaiting(path)) {
    waiting->SetBytes(std::move(bytes));
    return waiting;
  }
  if (!_writeThread.joinable()) _writeThread = std::jthread([this](std::stop_token stop) { Serve(stop); });
  _writers.push_back(std::make_shared<KFileWriter>(std::move(path), std::move(bytes)));
  _changed.notify_all();
  return _writers.back();
}

std::shared_ptr<KFileWriter> WriteQueue::FindWaiting(const std::string& path) const {
  const auto found = std::ranges::find(_writers, path, &KFileWriter::GetPath);
  return found == _writers.end() ? nullptr : *found;
}

std::shared_ptr<KFileWriter> WriteQueue::FindNewest(const std::string& path) {
  const std::scoped_lock lock(_lock);
  if (auto waiting = FindWaiting(path)) return waiting;
  return _writing && _writing->GetPath() == path ? _writing : nullptr;
}

void WriteQueue::Cancel(const std::string& path) {
  std::unique_lock lock(_lock);
  if (const auto waiting = FindWaiting(path)) {
    waiting->Abandon();
    std::erase(_writers, waiting);
  }
  _changed.wait(lock, [&] { return !_writing || _writing->GetPath() != path; });
}

size_t WriteQueue::Count() {
  const std::scoped_lock lock(_lock);
  return _writers.size() + (_writing ? 1 : 0);
}

void WriteQueue::WaitUntilEmpty(std::chrono::milliseconds atMost) {
  std::unique_lock lock(_lock);
  _changed.wait_for(lock, atMost, [this] { return _writers.empty() && !_writing; });
}

void WriteQueue::WaitUntilEmpty() {
  std::unique_lock lock(_lock);
  _changed.wait(lock, [this] { return _writers.empty() && !_writing; });
}

void WriteQueue::Drain() {
  std::jthread thread;  // stopped and joined once the lock is released
  const std::scoped_lock lock(_lock);
  thread.swap(_writeThread);
}

void WriteQueue::Serve(std::stop_token stop) {
  setpriority(PRIO_PROCESS, gettid(), kBelowNormalPriority);
  std::unique_lock lock(_lock);
  while (_changed.wait(lock, stop, [this] { return !_writers.empty(); })) {
    _changed.wait_for(lock, stop, kGatherTime, [] { return false; });
    while (!_writers.empty()) {
      const std::shared_ptr<KFileWriter> writer = _writing = std::move(_writers.front());
      _writers.pop_front();
      lock.unlock();
      writer->Write();
      lock.lock();
      _writing = nullptr;
      _changed.notify_all();
    }
  }
}

}  // namespace lantern
