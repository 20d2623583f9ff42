/*
 * Throws the errors for the failed checks of Require and ElementAt, out of line from those
 * templates.
 */
#include "engine/base/error.h"

namespace lantern {

void ThrowNullReference() {
  throw Error("null reference: the value is nil, or its object has been destroyed");
}

void ThrowIndexOutOfRange(long long index, size_t count) {
  throw Error("index {} is out of bounds: the length is {}", index, count);
}

}  // namespace lantern
