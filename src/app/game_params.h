// The values that scripts park with the host, to find them again after a restart.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/string_map.h"
#include "engine/reflect/value.h"

namespace lantern {

// A table or function belongs to its Lua state, and reads as nil once that has closed.
class GameParams {
 public:
  static void Set(std::string key, const Value& value);
  static bool Has(std::string_view key) { return _values.contains(key); }
  // Throws for a key that is not there.
  static Value Get(std::string_view key);
  static void Remove(const std::string& key) { _values.erase(key); }
  static void Clean() { _values.clear(); }

 private:
  static inline StringMap<Value> _values;
};

}  // namespace lantern
