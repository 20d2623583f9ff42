#include "script/lua_heap.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include <lua.hpp>
#include <sys/mman.h>

namespace lantern {
namespace {

// A state with every class takes about 0.85 MiB of small blocks; what a game makes first takes the rest.
constexpr size_t kArenaSize = 2 * 1024 * 1024;
constexpr size_t kMostIdleArenas = 2;
constexpr uintptr_t kReachableLimit = uintptr_t(1) << 47;
constexpr int kMappingAttempts = 32;
// A process of x86-64 has 47 bits of address, so whatever the system allocator gives fits.
#if defined(__x86_64__)
constexpr bool kSystemFits = true;
#else
constexpr bool kSystemFits = sizeof(void*) < 8;
#endif

// Where the kernel puts a mapping of its own choice, and else at hints spread below the line.
char* MapArena() {
  for (int attempt = 0; attempt < kMappingAttempts; ++attempt) {
    const uintptr_t spread = (uint64_t(attempt) * 0x9E3779B97F4A7C15u) >> 20;
    const uintptr_t hint = attempt == 0 ? 0 : (uintptr_t(1) << 32) + (spread & (kReachableLimit / 2 - 1));
    void* mapped = mmap(reinterpret_cast<void*>(hint & ~(kArenaSize - 1)), kArenaSize, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    if (LuaHeap::IsReachable(mapped, kArenaSize)) {
#ifdef LANTERN_LEAKS_CHECKED
      // Host objects that only a script's values hold are reached through here.
      __lsan_register_root_region(mapped, kArenaSize);
#endif
      return static_cast<char*>(mapped);
    }
    munmap(mapped, kArenaSize);
  }
  return nullptr;
}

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
    return MapArena();
  }

  void Keep(char* arena) {
    {
      const std::lock_guard lock(_mutex);
      if (_count < kMostIdleArenas) {
        _arenas[_count++] = arena;
        return;
      }
    }
#ifdef LANTERN_LEAKS_CHECKED
    __lsan_unregister_root_region(arena, kArenaSize);
#endif
    munmap(arena, kArenaSize);
  }

 private:
  std::mutex _mutex;
  std::array<char*, kMostIdleArenas> _arenas{};
  size_t _count = 0;
};

// The system allocator where its addresses fit, and else LuaJIT's allocator, borrowed from a state of its own
// that is kept for the purpose and never used, and shared by every heap of the program.
class LargeBlocks {
 public:
  // Never destroyed, since a state may close during the program's exit.
  static LargeBlocks& Get() {
    static auto& blocks = *new LargeBlocks;
    return blocks;
  }

  // As a lua_Alloc; null for a failure.
  void* Resize(void* block, size_t oldSize, size_t newSize) {
    if constexpr (kSystemFits) {
      if (newSize > 0) return std::realloc(block, newSize);
      std::free(block);
      return nullptr;
    }
    if (!_allocate) return nullptr;
    const std::lock_guard lock(_mutex);
    return _allocate(_userData, block, oldSize, newSize);
  }

 private:
  LargeBlocks() {
    if constexpr (!kSystemFits) {
      if (lua_State* keeper = luaL_newstate()) _allocate = lua_getallocf(keeper, &_userData);
    }
  }

  lua_Alloc _allocate = nullptr;
  void* _userData = nullptr;
  std::mutex _mutex;
};

}  // namespace

LuaHeap::LuaHeap() : _arena(IdleArenas::Get().Take()), _arenaSize(_arena ? kArenaSize : 0), _next(_arena) {}

LuaHeap::~LuaHeap() {
  if (_arena) IdleArenas::Get().Keep(_arena);
}

bool LuaHeap::IsReachable(const void* block, size_t size) {
  const auto address = reinterpret_cast<uintptr_t>(block);
  return sizeof(void*) < 8 || (address < kReachableLimit && size <= kReachableLimit - address);
}

void* LuaHeap::Allocate(void* heap, void* block, size_t oldSize, size_t newSize) {
  auto& self = *static_cast<LuaHeap*>(heap);
  if (newSize == 0) {
    if (block) self.Give(block, oldSize);
    return nullptr;
  }
  if (!block) return self.Take(newSize);
  // A large block stays one, whatever its size.
  if (!self.InArena(block)) return LargeBlocks::Get().Resize(block, oldSize, newSize);
  if (IsSmall(newSize) && SizeClass(oldSize) == SizeClass(newSize)) return block;
  // On a failure the old block stays as it was.
  void* moved = self.Take(newSize);
  if (!moved) return nullptr;
  std::memcpy(moved, block, std::min(oldSize, newSize));
  self.Give(block, oldSize);
  return moved;
}

void* LuaHeap::Take(size_t size) {
  if (!IsSmall(size)) return LargeBlocks::Get().Resize(nullptr, 0, size);
  const size_t sizeClass = SizeClass(size);
  if (FreeBlock* block = _free[sizeClass]) {
    _free[sizeClass] = block->next;
    return block;
  }
  const size_t rounded = (sizeClass + 1) * kGrain;
  if (static_cast<size_t>(_arena + _arenaSize - _next) < rounded)
    return LargeBlocks::Get().Resize(nullptr, 0, size);
  void* block = _next;
  _next += rounded;
  return block;
}

void LuaHeap::Give(void* block, size_t size) {
  if (!InArena(block)) {
    LargeBlocks::Get().Resize(block, size, 0);
    return;
  }
  if (_isClosing) return;
  FreeBlock*& first = _free[SizeClass(size)];
  first = new (block) FreeBlock{first};
}

}  // namespace lantern
