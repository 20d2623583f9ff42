// The memory of one Lua state. LuaJIT makes and frees small objects all the time, and a new state makes
// thousands of them at once (names, functions and class tables), so small blocks come from slabs that the
// state owns, found by their size, which LuaJIT passes back with every block. A closed state's slabs wait for
// the next state rather than going back to the system.
#pragma once

#include <array>
#include <cstddef>

namespace lantern {

// One state's; not shared between threads.
class LuaHeap {
 public:
  LuaHeap() = default;
  LuaHeap(const LuaHeap&) = delete;
  LuaHeap& operator=(const LuaHeap&) = delete;
  // Every block must have been freed, which closing the state does.
  ~LuaHeap();

  // From here on the small blocks that are freed are not kept for use again, since the state is closing and
  // its slabs go all at once; up to a bound, for the finalisers that run while it closes may allocate without
  // end.
  void BeginClosing() { _isClosing = true; }

  // The allocation function of `lua_newstate`, with the heap as its user data: null for a failure, which
  // LuaJIT turns into an error of memory.
  static void* Allocate(void* heap, void* block, size_t oldSize, size_t newSize);

 private:
  static constexpr size_t kGrain = 16;
  // Larger blocks, such as the parts of big tables, stacks and buffers, come from the system allocator.
  static constexpr size_t kLargestSmall = 512;

  struct FreeBlock {
    FreeBlock* next;
  };
  // Heads each slab, so that keeping track of slabs allocates nothing of its own.
  struct Slab {
    Slab* next;
  };
  friend class IdleSlabs;

  static bool IsSmall(size_t size) { return size <= kLargestSmall; }
  static size_t SizeClass(size_t size) { return (size - 1) / kGrain; }

  void* Take(size_t size);
  void Give(void* block, size_t size);
  void* Carve(size_t rounded);

  std::array<FreeBlock*, kLargestSmall / kGrain> _free{};
  char* _next = nullptr;
  char* _end = nullptr;
  Slab* _slabs = nullptr;
  bool _isClosing = false;
  size_t _droppedWhileClosing = 0;
};

}  // namespace lantern
