/*
 * Draws the process's random mask and factor with which KeyOf scrambles addresses.
 */
#include "script/binding/registry.h"

#include <random>

namespace lantern::lua::detail {

KeyScramble DrawKeyScramble() {
  std::random_device device;
  const auto draw = [&] { return uint64_t{device()} << 32 | device(); };
  // An odd factor is invertible modulo 2^52, so distinct addresses keep distinct keys.
  return {.mask = draw(), .factor = draw() | 1};
}

}  // namespace lantern::lua::detail
