// Creates instances of described classes by name.
#pragma once

#include <span>
#include <string_view>

#include "engine/reflect/kind.h"

namespace lantern {

class ReflectionHelper {
 public:
  // Uses the first constructor that takes these arguments; without any, a record's defaults do as well.
  // Throws when the class has no such constructor.
  static Value CreateInstance(const Kind& type, std::span<const Value> args = {});
  // Nil when no class has that name.
  static Value CreateInstance(std::string_view typeName, std::span<const Value> args = {});
};

}  // namespace lantern
