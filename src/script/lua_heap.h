// The memory of one Lua state. A new state makes thousands of small objects at once (names, functions and
// class tables), and through LuaJIT's own allocator, allocating them and the pages that they need took over a
// third of its time. So small blocks come first from an arena of a fixed size, found again by their
// size, which LuaJIT passes back with every block; everything else, and everything once the arena is full,
// comes from an allocator that merges what is freed. A closed state's arena waits for the next state rather
// than going back to the system.
//
// A 64-bit LuaJIT keeps an address in the low 47 bits of a value and refuses memory above them, which the
// system allocator hands out on ARM64 (Linux maps a process high there, and Android tags the top byte). So
// the arena is mapped below that line, and the larger blocks come from the system allocator only where its
// addresses fit (x86-64), and elsewhere from the allocator that LuaJIT uses for a state of its own, which
// keeps below the line too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace lantern {

// One state's; not shared between threads.
class LuaHeap {
 public:
  LuaHeap();
  LuaHeap(const LuaHeap&) = delete;
  LuaHeap& operator=(const LuaHeap&) = delete;
  // Every block must have been freed, which closing the state does.
  ~LuaHeap();

  // From here on the arena's blocks that are freed are not kept for use again, since the state is closing and
  // its arena goes all at once.
  void BeginClosing() { _isClosing = true; }

  // The allocation function of `lua_newstate`, with the heap as its user data: null for a failure, which
  // LuaJIT turns into an error of memory.
  static void* Allocate(void* heap, void* block, size_t oldSize, size_t newSize);

  // Whether every byte of the block lies where LuaJIT can hold its address.
  static bool IsReachable(const void* block, size_t size);

 private:
  static constexpr size_t kGrain = 16;
  // Larger blocks, such as the parts of big tables, stacks and buffers, never come from the arena.
  static constexpr size_t kLargestSmall = 512;

  struct FreeBlock {
    FreeBlock* next;
  };

  static bool IsSmall(size_t size) { return size <= kLargestSmall; }
  static size_t SizeClass(size_t size) { return (size - 1) / kGrain; }
  bool InArena(const void* block) const {
    const auto address = reinterpret_cast<uintptr_t>(block);
    return address - reinterpret_cast<uintptr_t>(_arena) < _arenaSize;
  }

  void* Take(size_t size);
  void Give(void* block, size_t size);

  std::array<FreeBlock*, kLargestSmall / kGrain> _free{};
  char* _arena;
  size_t _arenaSize;
  char* _next;
  bool _isClosing = false;
};

}  // namespace lantern
