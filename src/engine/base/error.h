// The exception that the program's own code throws.
#pragma once

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace lantern {

// A failure that its message describes fully. It reaches a script as a Lua error with the same text.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;

  template <class First, class... Rest>
  Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
      : std::runtime_error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}
};

[[noreturn]] void ThrowNullReference();
[[noreturn]] void ThrowIndexOutOfRange(long long index, size_t count);

// Dereferences a pointer, handle or optional that a script may have left empty.
template <class Pointer>
auto& Require(Pointer&& pointer) {
  if (!pointer) ThrowNullReference();
  return *pointer;
}

// Indexes a container with a number that came from outside.
template <class Container>
decltype(auto) ElementAt(Container& container, long long index) {
  if (index < 0 || static_cast<size_t>(index) >= container.size())
    ThrowIndexOutOfRange(index, container.size());
  return container[static_cast<size_t>(index)];
}

}  // namespace lantern
