// The thread that owns the graphics context, and the one ordered queue of commands by which the engine drives
// it: the main thread records a frame while the render thread draws the one before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace lantern {

// What is recorded runs on the render thread in the order recorded. A command owns copies of what it needs,
// since whoever recorded it may change or destroy its own objects right after. Everything here but the
// commands themselves belongs to the main thread.
class RenderQueue {
  class CommandList;

 public:
  // At most this many frames (or other submissions) wait for the render thread or run on it.
  static constexpr int kSubmissionsAhead = 1;

  // `attach` runs first on the new thread and makes the context current there; `detach` runs last.
  static void Start(std::function<void()> attach, std::function<void()> detach);
  // Runs what is recorded, then joins the thread.
  static void Stop();
  static bool IsRunning();

  // Dropped unless the thread runs, as a call without a context would do nothing.
  template <class Command>
  static void Record(Command&& command);
  // A copy in the storage of what is being recorded, for a command to read until it has run.
  template <class T>
  static std::span<const T> Copy(std::span<const T> data);

  // A run of values written once, straight into the storage of what is being recorded, that a command reads
  // when it runs: unlike Copy, the values need no other home on the main thread first. Only one run grows at
  // a time, each after the one before, and a command reads a run through its Streamed, which stays valid
  // while the run grows.
  template <class T>
  class Streamed {
   public:
    Streamed() = default;
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    // On the render thread, while the command that holds it runs.
    std::span<const T> Get() const;
    // The same, for a command that changes the values in place before it uses them.
    std::span<T> GetToChange() const;

   private:
    friend class RenderQueue;
    CommandList* _list = nullptr;
    size_t _offset = 0;
    size_t _count = 0;
  };
  // Starts a run of values of T.
  template <class T>
  static Streamed<T> BeginStream();
  // Room for `count` more values at the end of the run, which the caller fills. Valid until the next call.
  template <class T>
  static T* Extend(Streamed<T>& run, size_t count);

  // Hands what is recorded to the render thread. Waits while it is more than kSubmissionsAhead behind.
  static void Submit();
  // Hands it over and waits until all of it has run.
  static void Finish();
  // How many times what was recorded has been handed over.
  static int64_t GetSubmissionCount();
  // Runs a command and gives its result; an exception that it throws is thrown here. Without the thread it
  // gives the result's default.
  template <class Command>
  static auto Call(Command&& command);

 private:
  // One submission's commands and the data that they read. Its blocks keep their size between uses, so
  // that a steady frame allocates nothing.
  class CommandList {
   public:
    void* Allocate(size_t size);
    void Add(void (*run)(void*), void* command) { _entries.push_back({run, command}); }
    // Runs and destroys each command; gives the messages of those that threw.
    void Run(std::vector<std::string>& errors);
    bool IsEmpty() const { return _entries.empty(); }
    // The streamed runs, one after another in storage that only grows, so a steady frame allocates nothing.
    size_t StreamEnd() const { return _streamUsed; }
    // Makes the runs at least `end` bytes long in all, and gives their start.
    std::byte* GrowStream(size_t end);
    void ClearStream() { _streamUsed = 0; }
    std::byte* StreamAt(size_t offset) const { return _stream.get() + offset; }

   private:
    static constexpr size_t kBlockSize = 256 * 1024;
    struct Entry {
      void (*run)(void*);
      void* command;
    };
    struct Block {
      std::unique_ptr<std::byte[]> bytes;
      size_t size;
    };

    std::vector<Entry> _entries;
    std::vector<Block> _blocks;
    size_t _block = 0;
    size_t _used = 0;
    std::unique_ptr<std::byte[]> _stream;
    size_t _streamCapacity = 0;
    size_t _streamUsed = 0;
  };

  template <class Command>
  static void RunAndDestroy(void* object) {
    auto* command = static_cast<Command*>(object);
    struct Destroy {
      Command* command;
      ~Destroy() { command->~Command(); }
    } destroy{command};
    (*command)();
  }

  struct Worker;
  static CommandList* Recording();
  // Where runs go while the thread is not running, which no command will read: one run long, reused.
  static CommandList& Discarded();

  static std::unique_ptr<Worker> _worker;
};

template <class Command>
void RenderQueue::Record(Command&& command) {
  using Stored = std::decay_t<Command>;
  static_assert(alignof(Stored) <= alignof(std::max_align_t));
  CommandList* list = Recording();
  if (!list) return;
  void* place = list->Allocate(sizeof(Stored));
  list->Add(&RunAndDestroy<Stored>, new (place) Stored(std::forward<Command>(command)));
}

template <class T>
std::span<const T> RenderQueue::Copy(std::span<const T> data) {
  // Copied as bytes and never destroyed. The vectors and matrices, made with their elements zeroed, declare
  // copy constructors of their own, so they count as not trivially copyable, yet they are plain values.
  static_assert(std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T> &&
                alignof(T) <= alignof(std::max_align_t));
  CommandList* list = Recording();
  if (!list || data.empty()) return {};
  void* place = list->Allocate(data.size_bytes());
  std::memcpy(place, static_cast<const void*>(data.data()), data.size_bytes());
  return {static_cast<const T*>(place), data.size()};
}

template <class T>
std::span<const T> RenderQueue::Streamed<T>::Get() const {
  return GetToChange();
}

template <class T>
std::span<T> RenderQueue::Streamed<T>::GetToChange() const {
  if (!_list || !_count) return {};
  return {reinterpret_cast<T*>(_list->StreamAt(_offset)), _count};
}

template <class T>
RenderQueue::Streamed<T> RenderQueue::BeginStream() {
  static_assert(std::is_standard_layout_v<T> && std::is_trivially_destructible_v<T> &&
                alignof(T) <= alignof(std::max_align_t));
  CommandList* list = Recording();
  if (!list) {
    list = &Discarded();
    list->ClearStream();
  }
  constexpr size_t kAlignment = alignof(std::max_align_t);
  Streamed<T> run;
  run._list = list;
  run._offset = (list->StreamEnd() + kAlignment - 1) / kAlignment * kAlignment;
  return run;
}

template <class T>
T* RenderQueue::Extend(Streamed<T>& run, size_t count) {
  CommandList* list = run._list;
  if (!list) return nullptr;
  if (run._offset + run._count * sizeof(T) != list->StreamEnd() && run._count) {
    // Another run grew after this one: this one moves to the end, so that it stays in one piece.
    constexpr size_t kAlignment = alignof(std::max_align_t);
    const size_t moved = (list->StreamEnd() + kAlignment - 1) / kAlignment * kAlignment;
    std::byte* start = list->GrowStream(moved + run._count * sizeof(T));
    std::memmove(start + moved, start + run._offset, run._count * sizeof(T));
    run._offset = moved;
  }
  const size_t end = run._offset + (run._count + count) * sizeof(T);
  std::byte* place = list->GrowStream(end) + run._offset + run._count * sizeof(T);
  run._count += count;
  return reinterpret_cast<T*>(place);
}

template <class Command>
auto RenderQueue::Call(Command&& command) {
  using Result = std::invoke_result_t<Command&>;
  std::exception_ptr failure;
  if constexpr (std::is_void_v<Result>) {
    Record([&] {
      try {
        command();
      } catch (...) {
        failure = std::current_exception();
      }
    });
    Finish();
    if (failure) std::rethrow_exception(failure);
  } else {
    std::optional<Result> result;
    Record([&] {
      try {
        result.emplace(command());
      } catch (...) {
        failure = std::current_exception();
      }
    });
    Finish();
    if (failure) std::rethrow_exception(failure);
    return result ? std::move(*result) : Result{};
  }
}

}  // namespace lantern
