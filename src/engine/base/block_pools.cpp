#include "engine/base/block_pools.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

#include "engine/base/sanitizers.h"

namespace lantern {
namespace {

constexpr size_t kStep = alignof(std::max_align_t);
constexpr size_t kLargest = 2048;  // larger objects are few
constexpr size_t kRunBytes = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

// The head of each run, which keeps the runs of a size in a chain that the leak checker can follow.
struct Run {
  Run* previous;
};
constexpr size_t kRunHead = (sizeof(Run) + kStep - 1) / kStep * kStep;

struct SizeClass {
  FreeBlock* free = nullptr;
  Run* runs = nullptr;
  std::byte* next = nullptr;  // the rest of the current run
  std::byte* end = nullptr;
};

std::array<SizeClass, kLargest / kStep + 1>& Classes() {
  static std::array<SizeClass, kLargest / kStep + 1> classes;
  return classes;
}

size_t ClassOf(size_t size) { return (std::max<size_t>(size, 1) + kStep - 1) / kStep; }

// Shared objects may let go of their last hold on another thread. The lock also orders, for the thread
// sanitizer, everything done with a block before it was freed before everything done with it next.
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

}  // namespace

void* BlockPools::Allocate(size_t size) {
  if (size > kLargest) return ::operator new(size);
  const size_t index = ClassOf(size);
  const size_t bytes = index * kStep;
  const std::scoped_lock lock(Guard());
  SizeClass& sizeClass = Classes()[index];
  if (FreeBlock* block = sizeClass.free) {
    LANTERN_UNPOISON(block, bytes);
    sizeClass.free = block->next;
    return block;
  }
  if (!sizeClass.next || sizeClass.next + bytes > sizeClass.end) {
    // Never given back: the runs live as long as the program, like the table's slots.
    auto* run = static_cast<std::byte*>(::operator new(kRunBytes));
    sizeClass.runs = new (run) Run{sizeClass.runs};
    sizeClass.next = run + kRunHead;
    sizeClass.end = sizeClass.next + (kRunBytes - kRunHead) / bytes * bytes;
    LANTERN_POISON(sizeClass.next, run + kRunBytes - sizeClass.next);
  }
  void* block = sizeClass.next;
  sizeClass.next += bytes;
  LANTERN_UNPOISON(block, bytes);
  return block;
}

void BlockPools::Free(void* block, size_t size) {
  if (!block) return;
  if (size > kLargest) return ::operator delete(block);
  const size_t index = ClassOf(size);
  const std::scoped_lock lock(Guard());
  SizeClass& sizeClass = Classes()[index];
  sizeClass.free = new (block) FreeBlock{sizeClass.free};
  LANTERN_POISON(block, index * kStep);
}

}  // namespace lantern
