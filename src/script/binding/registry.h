// Small steps on the C API that the binding layer takes everywhere.
#pragma once

#include <string_view>

#include <lua.hpp>

namespace lantern::lua {

inline void PushAddress(lua_State* L, const void* address) {
  lua_pushlightuserdata(L, const_cast<void*>(address));
}

inline void PushText(lua_State* L, std::string_view text) { lua_pushlstring(L, text.data(), text.size()); }

// The registry is keyed by host addresses.
inline void PushRegistered(lua_State* L, const void* key) {
  PushAddress(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
}

// Pops the value.
inline void Register(lua_State* L, const void* key) {
  PushAddress(L, key);
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// Into the table on top.
inline void SetFunction(lua_State* L, const char* name, lua_CFunction function) {
  lua_pushcfunction(L, function);
  lua_setfield(L, -2, name);
}

inline int AbsoluteIndex(lua_State* L, int index) {
  return index < 0 && index > LUA_REGISTRYINDEX ? lua_gettop(L) + index + 1 : index;
}

// Pushes `table[name]` without metamethods, and returns its Lua type.
inline int PushRawField(lua_State* L, int table, std::string_view name) {
  table = AbsoluteIndex(L, table);
  PushText(L, name);
  lua_rawget(L, table);
  return lua_type(L, -1);
}

// Pushes a member of the table that base.lua returned.
void PushFromBase(lua_State* L, std::string_view name);

// The class of a host value, or else the Lua type, for messages.
std::string_view NameOf(lua_State* L, int index);

}  // namespace lantern::lua
