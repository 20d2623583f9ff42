// Lets what is built from the order of siblings be kept until that changes.
#pragma once

#include <cstdint>

namespace lantern {

// Rises each time an object anywhere moves among its siblings.
uint64_t GetSiblingOrderVersion();

}  // namespace lantern
