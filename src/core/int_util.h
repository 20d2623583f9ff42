// A counter for the whole process.
#pragma once

#include <atomic>
#include <limits>

namespace lantern {

class IntUtil {
 public:
  static int CreateUniqueInt() { return ++counter; }

 private:
  static inline std::atomic<int> counter = std::numeric_limits<int>::min();
};

}  // namespace lantern
