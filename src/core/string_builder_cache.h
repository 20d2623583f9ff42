// One reusable text buffer for each thread, so that building a short text does not grow a new one each time.
#pragma once

#include <span>
#include <string>

namespace lantern {

class StringBuilderCache {
 public:
  static constexpr size_t DEFAULT_BUILDER_SIZE = 256;
  static constexpr size_t MAX_BUILDER_SIZE = 512;

  // An empty buffer of at least that capacity: the thread's own when it is large enough.
  static std::string Acquire(size_t capacity = DEFAULT_BUILDER_SIZE);
  // Returns the text, and keeps the buffer unless it is larger than MAX_BUILDER_SIZE. Do not use `builder`
  // afterwards.
  static std::string GetStringAndRelease(std::string& builder);
  static std::string BuildString(std::span<const std::string> strings);
};

}  // namespace lantern
