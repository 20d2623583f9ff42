// Small steps on the C API that the binding layer takes everywhere.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include <lua.hpp>

namespace lantern::lua {

inline void PushText(lua_State* L, std::string_view text) { lua_pushlstring(L, text.data(), text.size()); }

namespace detail {

struct KeyScramble {
  uint64_t mask;
  uint64_t factor;  // odd
};

// Drawn at random, once a process.
KeyScramble DrawKeyScramble();

}  // namespace detail

// The key that stands for a host address in the tables that scripts can reach, the registry among them,
// which must not show where anything lives: a fraction, scrambled by a secret of the process. It is one to
// one over the low 52 bits, which hold every user-space address of the 64-bit systems that we build for,
// tagged or not, and never a whole number, so never an object's id or a reference that luaL_ref gives.
inline double KeyOf(const void* address) {
  static const detail::KeyScramble kScramble = detail::DrawKeyScramble();
  constexpr uint64_t kLowBits = (uint64_t{1} << 52) - 1;
  const uint64_t scrambled =
      ((reinterpret_cast<uintptr_t>(address) ^ kScramble.mask) * kScramble.factor) & kLowBits;
  return static_cast<double>(2 * scrambled + 1) * 0x1p-53;
}

inline void PushKey(lua_State* L, const void* address) { lua_pushnumber(L, KeyOf(address)); }

// The registry is keyed by host addresses, each as its KeyOf.
inline void PushRegistered(lua_State* L, const void* key) {
  PushKey(L, key);
  lua_rawget(L, LUA_REGISTRYINDEX);
}

// Pops the value.
inline void Register(lua_State* L, const void* key) {
  PushKey(L, key);
  lua_insert(L, -2);
  lua_rawset(L, LUA_REGISTRYINDEX);
}

// A host address in a userdata of its own, which a script sees as a userdata like any other.
inline void PushBoxedAddress(lua_State* L, const void* address) {
  std::memcpy(lua_newuserdata(L, sizeof(address)), &address, sizeof(address));
}

// The address that PushBoxedAddress left at the index.
inline void* BoxedAddressAt(lua_State* L, int index) {
  void* address = nullptr;
  std::memcpy(&address, lua_touserdata(L, index), sizeof(address));
  return address;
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
