// Reading the arguments of the native modules' functions.
#pragma once

#include <string_view>

#include <lua.hpp>

namespace lantern {

// Raises Lua's own argument error unless the value is a string or a number. The bytes are borrowed from the
// stack.
inline std::string_view CheckBytes(lua_State* L, int index) {
  size_t size = 0;
  const char* data = luaL_checklstring(L, index, &size);
  return {data, size};
}

}  // namespace lantern
