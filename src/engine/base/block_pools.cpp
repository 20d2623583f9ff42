#include "engine/base/block_pools.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace lantern {
namespace {

constexpr size_t kStep = alignof(std::max_align_t);
constexpr size_t kLargest = 2048;  // larger objects are few
constexpr size_t kRunBytes = 256 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  std::byte* next = nullptr;  // the rest of the current run
  std::byte* end = nullptr;
};

std::array<SizeClass, kLargest / kStep + 1>& Classes() {
  static std::array<SizeClass, kLargest / kStep + 1> classes;
  return classes;
}

size_t ClassOf(size_t size) { return (size + kStep - 1) / kStep; }

// Shared objects may let go of their last hold on another thread.
std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

}  // namespace

void* BlockPools::Allocate(size_t size) {
  if (!kPooling || size > kLargest) return ::operator new(size);
  const size_t index = ClassOf(std::max<size_t>(size, 1));
  const std::scoped_lock lock(Guard());
  SizeClass& sizeClass = Classes()[index];
  if (FreeBlock* block = sizeClass.free) {
    sizeClass.free = block->next;
    return block;
  }
  const size_t bytes = index * kStep;
  if (sizeClass.next + bytes > sizeClass.end || !sizeClass.next) {
    // Never given back: the runs live as long as the program, like the table's slots.
    sizeClass.next = static_cast<std::byte*>(::operator new(kRunBytes));
    sizeClass.end = sizeClass.next + kRunBytes / bytes * bytes;
  }
  void* block = sizeClass.next;
  sizeClass.next += bytes;
  return block;
}

void BlockPools::Free(void* block, size_t size) {
  if (!block) return;
  if (!kPooling || size > kLargest) return ::operator delete(block);
  const std::scoped_lock lock(Guard());
  SizeClass& sizeClass = Classes()[ClassOf(size)];
  sizeClass.free = new (block) FreeBlock{sizeClass.free};
}

}  // namespace lantern
