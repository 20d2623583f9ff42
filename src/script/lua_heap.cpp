#include "script/lua_heap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace lantern {
namespace {

// A state with every class takes about 0.85 MiB of small blocks; what a game makes first takes the rest.
constexpr size_t kArenaSize = 2 * 1024 * 1024;
constexpr size_t kMostIdleArenas = 2;

// Arenas of closed states, for the next states to fill. States may live on any thread.
class IdleArenas {
 public:
  // Never destroyed, since a state may close during the program's exit.
  static IdleArenas& Get() {
    static auto& idle = *new IdleArenas;
    return idle;
  }

  // Null when there is no memory for one.
  char* Take() {
    {
      const std::lock_guard lock(_mutex);
      if (_count > 0) return _arenas[--_count];
    }
    return static_cast<char*>(std::malloc(kArenaSize));
  }

  void Keep(char* arena) {
    {
      const std::lock_guard lock(_mutex);
      if (_count < kMostIdleArenas) {
        _arenas[_count++] = arena;
        return;
      }
    }
    std::free(arena);
  }

 private:
  std::mutex _mutex;
  std::array<char*, kMostIdleArenas> _arenas{};
  size_t _count = 0;
};

}  // namespace

LuaHeap::LuaHeap() : _arena(IdleArenas::Get().Take()), _arenaSize(_arena ? kArenaSize : 0), _next(_arena) {}

LuaHeap::~LuaHeap() {
  if (_arena) IdleArenas::Get().Keep(_arena);
}

void* LuaHeap::Allocate(void* heap, void* block, size_t oldSize, size_t newSize) {
  auto& self = *static_cast<LuaHeap*>(heap);
  if (newSize == 0) {
    if (block) self.Give(block, oldSize);
    return nullptr;
  }
  if (!block) return self.Take(newSize);
  // A block of the system stays one, whatever its size.
  if (!self.InArena(block)) return std::realloc(block, newSize);
  if (IsSmall(newSize) && SizeClass(oldSize) == SizeClass(newSize)) return block;
  // On a failure the old block stays as it was.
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
  const size_t rounded = (sizeClass + 1) * kGrain;
  if (static_cast<size_t>(_arena + _arenaSize - _next) < rounded) return std::malloc(size);
  void* block = _next;
  _next += rounded;
  return block;
}

void LuaHeap::Give(void* block, size_t size) {
  if (!InArena(block)) return std::free(block);
  if (_isClosing) return;
  FreeBlock*& first = _free[SizeClass(size)];
  first = new (block) FreeBlock{first};
}

}  // namespace lantern
