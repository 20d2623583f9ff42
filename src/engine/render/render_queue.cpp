#include "engine/render/render_queue.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <pthread.h>

#include "engine/base/engine_log.h"

namespace lantern {
namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);

}  // namespace

void* RenderQueue::CommandList::Allocate(size_t size) {
  size = (size + kAlignment - 1) / kAlignment * kAlignment;
  while (_block < _blocks.size() && _used + size > _blocks[_block].size) {
    ++_block;
    _used = 0;
  }
  if (_block == _blocks.size()) {
    const size_t blockSize = std::max(size, kBlockSize);
    _blocks.push_back({std::make_unique_for_overwrite<std::byte[]>(blockSize), blockSize});
    _used = 0;
  }
  void* place = _blocks[_block].bytes.get() + _used;
  _used += size;
  return place;
}

std::byte* RenderQueue::CommandList::GrowStream(size_t end) {
  if (end > _streamCapacity) {
    const size_t capacity = std::max({end, 2 * _streamCapacity, kBlockSize});
    auto grown = std::make_unique_for_overwrite<std::byte[]>(capacity);
    if (_streamUsed) std::memcpy(grown.get(), _stream.get(), _streamUsed);
    _stream = std::move(grown);
    _streamCapacity = capacity;
  }
  _streamUsed = std::max(_streamUsed, end);
  return _stream.get();
}

void RenderQueue::CommandList::Run(std::vector<std::string>& errors) {
  for (const Entry& entry : _entries) {
    try {
      entry.run(entry.command);
    } catch (const std::exception& error) {
      errors.emplace_back(error.what());
    } catch (...) {
      errors.emplace_back("the renderer failed");
    }
  }
  _entries.clear();
  _block = _used = 0;
  _streamUsed = 0;
}

// Submission n is recorded in list n % kLists, so the main thread records the next while the render thread
// runs the ones before.
struct RenderQueue::Worker {
  static constexpr int kLists = kSubmissionsAhead + 1;

  Worker(std::function<void()> attach, std::function<void()> detach)
      : attach(std::move(attach)), detach(std::move(detach)) {}
  // Joins, when the program ends without a Stop, what is left.
  ~Worker() {
    if (!thread.joinable()) return;
    {
      const std::scoped_lock lock(mutex);
      stopping = true;
    }
    changed.notify_all();
    thread.join();
  }

  void Loop() {
    pthread_setname_np(pthread_self(), "render");
    RunGuarded(attach);
    std::vector<std::string> failures;
    std::unique_lock lock(mutex);
    for (;;) {
      changed.wait(lock, [&] { return completed < submitted || stopping; });
      if (completed == submitted) break;
      CommandList& list = lists[completed % kLists];
      lock.unlock();
      list.Run(failures);
      lock.lock();
      std::ranges::move(failures, std::back_inserter(errors));
      failures.clear();
      ++completed;
      changed.notify_all();
    }
    lock.unlock();
    RunGuarded(detach);
  }

  // An exception must not end the program from this thread.
  void RunGuarded(const std::function<void()>& step) {
    try {
      step();
    } catch (const std::exception& error) {
      const std::scoped_lock lock(mutex);
      errors.emplace_back(error.what());
    }
  }

  // Hands the list being recorded over, and waits until `ahead` submissions at most are still to finish.
  void Submit(int64_t ahead) {
    std::unique_lock lock(mutex);
    ++submitted;
    changed.notify_all();
    changed.wait(lock, [&] { return submitted - completed <= ahead; });
    // Logged here, on the main thread, where the log and its listeners live.
    std::vector<std::string> taken = std::exchange(errors, {});
    lock.unlock();
    for (const std::string& error : taken) EngineLog::Error(error);
  }

  CommandList& Recording() { return lists[submitted % kLists]; }

  std::function<void()> attach;
  std::function<void()> detach;
  std::array<CommandList, kLists> lists;
  std::mutex mutex;
  std::condition_variable changed;
  // Guarded by the mutex, like what follows. The main thread alone changes `submitted`.
  int64_t submitted = 0;
  int64_t completed = 0;
  bool stopping = false;
  std::vector<std::string> errors;
  std::thread thread;
};

std::unique_ptr<RenderQueue::Worker> RenderQueue::_worker;

void RenderQueue::Start(std::function<void()> attach, std::function<void()> detach) {
  Stop();
  _worker = std::make_unique<Worker>(std::move(attach), std::move(detach));
  _worker->thread = std::thread([worker = _worker.get()] { worker->Loop(); });
}

void RenderQueue::Stop() {
  if (!_worker) return;
  _worker->Submit(0);
  _worker.reset();
}

bool RenderQueue::IsRunning() { return _worker != nullptr; }

void RenderQueue::Submit() {
  if (_worker) _worker->Submit(kSubmissionsAhead);
}

void RenderQueue::Finish() {
  if (_worker) _worker->Submit(0);
}

int64_t RenderQueue::GetSubmissionCount() { return _worker ? _worker->submitted : 0; }

RenderQueue::CommandList* RenderQueue::Recording() { return _worker ? &_worker->Recording() : nullptr; }

RenderQueue::CommandList& RenderQueue::Discarded() {
  static CommandList list;
  return list;
}

}  // namespace lantern
