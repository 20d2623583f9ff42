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
constexpr size_t kMostIdleSlabs = 64;
constexpr size_t kMostDroppedWhileClosing = 64 * 1024 * 1024;

// Slabs of closed states, for the next state to fill. States may live on any thread.
class IdleSlabs {
 public:
  void* Take() {
    {
      const std::lock_guard lock(_mutex);
      if (!_slabs.empty()) {
        void* slab = _slabs.back();
        _slabs.pop_back();
        return slab;
      }
    }
    return std::malloc(kSlabSize);
  }

  void Keep(std::vector<void*>& slabs) {
    const std::lock_guard lock(_mutex);
    for (void* slab : slabs) {
      if (_slabs.size() < kMostIdleSlabs) {
        _slabs.push_back(slab);
      } else {
        std::free(slab);
      }
    }
    slabs.clear();
  }

 private:
  std::mutex _mutex;
  std::vector<void*> _slabs;
};

// Never destroyed, since a state may close during the program's exit.
IdleSlabs& Idle() {
  static auto& idle = *new IdleSlabs;
  return idle;
}

}  // namespace

LuaHeap::~LuaHeap() { Idle().Keep(_slabs); }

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
    try {
      _slabs.reserve(_slabs.size() + 1);
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
    void* slab = Idle().Take();
    if (!slab) return nullptr;
    _slabs.push_back(slab);
    _next = static_cast<char*>(slab);
    _end = _next + kSlabSize;
  }
  void* block = _next;
  _next += rounded;
  return block;
}

}  // namespace lantern
