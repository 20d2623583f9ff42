#include "script/lua_heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace lantern {
namespace {

constexpr size_t kSlabSize = 64 * 1024;
// A state with every class fills about twenty slabs; more than that many idle ones go back to the system.
constexpr int kMostIdleSlabs = 64;
constexpr size_t kMostDroppedWhileClosing = 64 * 1024 * 1024;

}  // namespace

// Slabs of closed states, for the next state to fill. States may live on any thread.
class IdleSlabs {
 public:
  using Slab = LuaHeap::Slab;

  // Never destroyed, since a state may close during the program's exit.
  static IdleSlabs& Get() {
    static auto& idle = *new IdleSlabs;
    return idle;
  }

  Slab* Take() {
    {
      const std::lock_guard lock(_mutex);
      if (Slab* slab = _first) {
        _first = slab->next;
        --_count;
        return slab;
      }
    }
    return static_cast<Slab*>(std::malloc(kSlabSize));
  }

  void Keep(Slab* slabs) {
    const std::lock_guard lock(_mutex);
    while (Slab* slab = slabs) {
      slabs = slab->next;
      if (_count < kMostIdleSlabs) {
        slab->next = _first;
        _first = slab;
        ++_count;
      } else {
        std::free(slab);
      }
    }
  }

 private:
  std::mutex _mutex;
  Slab* _first = nullptr;
  int _count = 0;
};

LuaHeap::~LuaHeap() { IdleSlabs::Get().Keep(_slabs); }

void* LuaHeap::Allocate(void* heap, void* block, size_t oldSize, size_t newSize) {
  auto& self = *static_cast<LuaHeap*>(heap);
  if (newSize == 0) {
    if (block) self.Give(block, oldSize);
    return nullptr;
  }
  if (!block) return self.Take(newSize);
  if (IsSmall(oldSize) && IsSmall(newSize) && SizeClass(oldSize) == SizeClass(newSize)) return block;
  if (!IsSmall(oldSize) && !IsSmall(newSize)) return std::realloc(block, newSize);
  // Between a slab and the system: on a failure the old block stays as it was.
  void* moved = self.Take(newSize);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(oldSize, newSize));
  self.Give(block, oldSize);
  return moved;
}

void* LuaHeap::Take(size_t size) {
  if (!IsSmall(size)) return std::malloc(size);
  const size_t sizeClass = SizeClass(size);
  if (FreeBlock* block = _free[sizeClass]) {
    _free[sizeClass] = block->next;
    return block;
  }
  return Carve((sizeClass + 1) * kGrain);
}

void LuaHeap::Give(void* block, size_t size) {
  if (!IsSmall(size)) return std::free(block);
  if (_isClosing && (_droppedWhileClosing += size) < kMostDroppedWhileClosing) return;
  FreeBlock*& first = _free[SizeClass(size)];
  first = new (block) FreeBlock{first};
}

void* LuaHeap::Carve(size_t rounded) {
  if (static_cast<size_t>(_end - _next) < rounded) {
    // What is left of the last slab is less than the largest small block, so it is not worth keeping.
    Slab* slab = IdleSlabs::Get().Take();
    if (!slab) return nullptr;
    slab->next = _slabs;
    _slabs = slab;
    _next = reinterpret_cast<char*>(slab) + kGrain;
    _end = reinterpret_cast<char*>(slab) + kSlabSize;
  }
  void* block = _next;
  _next += rounded;
  return block;
}

}  // namespace lantern
