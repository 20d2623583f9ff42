#include "engine/base/callback.h"

#include <atomic>

namespace lantern {

CallbackId CallbackId::Unique() {
  // No method or script function has the address 0.
  static std::atomic<uintptr_t> next = 1;
  return {.target = next++};
}

}  // namespace lantern
