// Asking for memory ahead of a read, for passes that follow pointers from one object to the next: each load
// of such a chain would otherwise wait for the one before.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lantern {

// The cache lines from `begin` up to `end`, which need not be aligned. Nothing is read, so an address that
// is no longer valid does no harm.
inline void PrefetchRange(const void* begin, const void* end) {
  constexpr uintptr_t kLine = 64;
  const uintptr_t to = reinterpret_cast<uintptr_t>(end);
  for (uintptr_t line = reinterpret_cast<uintptr_t>(begin) & ~(kLine - 1); line < to; line += kLine) {
    __builtin_prefetch(reinterpret_cast<const void*>(line));
  }
}

// Reads one byte at `address`, which must be valid, without using it: a prefetch may be dropped where the
// memory system is busy, and a load is not, while it still does not hold up the code after it.
inline void ReadAhead(const void* address) { (void)*static_cast<const volatile char*>(address); }

// The whole object, or its first `bytes`; a null pointer asks for nothing.
template <class T>
void PrefetchObject(const T* object, size_t bytes = sizeof(T)) {
  if (object) PrefetchRange(object, reinterpret_cast<const char*>(object) + bytes);
}

}  // namespace lantern
