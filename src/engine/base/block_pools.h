// Where objects live in memory.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace lantern {

// Blocks of one size each, carved in order from large runs: the objects of one kind that a pass visits one
// after another, made one after another, so lie side by side, and not each between everything else that was
// made with it. Freed blocks wait for the next object of their size; the runs stay until the process ends.
// Under the address sanitizer free blocks and the unused rest of each run are poisoned, so that a read of a
// freed object is reported as it would be in memory from the C library.
class BlockPools {
 public:
  static void* Allocate(size_t size);
  static void Free(void* block, size_t size);
};

// For shared objects that passes over the world visit in turn, with their counts beside them.
template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  explicit PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(BlockPools::Allocate(count * sizeof(T))); }
  void deallocate(T* block, size_t count) { BlockPools::Free(block, count * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
  return std::allocate_shared<T>(PoolAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace lantern
