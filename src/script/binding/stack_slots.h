// The arguments of a call from Lua, read in place from LuaJIT's stack, and its simplest results pushed there.
// A call into the C API costs about as much as a host setter's own work, so the reads that every call makes
// look at the slots themselves. They assume the layout of a 64-bit build with 64-bit references, and the
// first state checks that assumption against the C API; where it does not hold, or LANTERN_SCRIPT_SLOTS=api
// asks for it, every read and push goes through the C API instead.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include <lua.hpp>

#include "script/binding/registry.h"

namespace lantern::lua::slots {

namespace layout {

// A slot holds a double, or a tag in its top 17 bits and an address or an integer in the rest.
constexpr int kTagShift = 47;
constexpr uint64_t kAddressMask = (uint64_t(1) << kTagShift) - 1;
constexpr uint32_t kFalse = ~1u, kTrue = ~2u, kString = ~4u, kUserdata = ~12u;
// Where the VM keeps numbers that are whole apart from doubles (ARM64 does), they are 32-bit integers in the
// low half under this tag, the first of all tags.
constexpr uint32_t kInteger = ~13u;
constexpr uint32_t kFirstTag = kInteger;

// The one NaN that the VM keeps: any other could read as a tag.
constexpr uint64_t kNaN = 0xfff8000000000000;

// Where the state keeps its stack, and where strings and userdata keep their lengths and contents.
constexpr size_t kBase = 32, kTop = 40;
constexpr size_t kStringLength = 20, kStringCharacters = 24;
constexpr size_t kUserdataLength = 24, kUserdataPayload = 48;
// The running function lies two slots below the arguments; a C closure keeps its upvalues after its header.
constexpr int kFunctionSlot = -2;
constexpr size_t kClosureUpvalues = 48;

}  // namespace layout

// Set once by Check.
inline bool inPlace = false;

// Decides whether the reads below may look at the slots, by comparing what they read with what the C API says
// on a stack of every kind of value that they read, numbers made by the VM among them. The environment
// variable LANTERN_SCRIPT_SLOTS=api keeps every read on the C API, so that the way that builds with another
// layout take can be tested on any build.
void Check(lua_State* L);

inline const uint64_t* Base(lua_State* L) {
  const uint64_t* base;
  std::memcpy(&base, reinterpret_cast<const char*>(L) + layout::kBase, sizeof(base));
  return base;
}

inline int Count(lua_State* L) {
  if (!inPlace) return lua_gettop(L);
  const uint64_t* top;
  std::memcpy(&top, reinterpret_cast<const char*>(L) + layout::kTop, sizeof(top));
  return static_cast<int>(top - Base(L));
}

inline uint32_t TagOf(uint64_t slot) {
  return static_cast<uint32_t>(static_cast<int64_t>(slot) >> layout::kTagShift);
}

inline const char* AddressOf(uint64_t slot) {
  return reinterpret_cast<const char*>(slot & layout::kAddressMask);
}

template <class T>
T Field(const char* object, size_t offset) {
  T field;
  std::memcpy(&field, object + offset, sizeof(field));
  return field;
}

// The slot of a value on the stack, by an index from the bottom or the top, or null where the C API must read
// it: an index beyond the top, a pseudo-index, or a layout that the check refused.
inline const uint64_t* SlotOf(lua_State* L, int index) {
  if (!inPlace) return nullptr;
  const int count = Count(L);
  if (index > 0) return index <= count ? Base(L) + index - 1 : nullptr;
  return index < 0 && -index <= count ? Base(L) + count + index : nullptr;
}

// The running C function itself.
inline const void* RunningFunction(lua_State* L) { return AddressOf(Base(L)[layout::kFunctionSlot]); }

// A host address for a C closure to find as its first upvalue, inside a userdata of its own: a script that
// reads the upvalue gets a userdata like any other, never the address as a number or a light userdata.
inline void PushAddressUpvalue(lua_State* L, const void* address) { PushBoxedAddress(L, address); }

// The contents of the full userdata that is the first upvalue of the running C function.
inline void* FirstUpvalueContents(lua_State* L) {
  if (!inPlace) return lua_touserdata(L, lua_upvalueindex(1));
  const auto slot = Field<uint64_t>(static_cast<const char*>(RunningFunction(L)), layout::kClosureUpvalues);
  return const_cast<char*>(AddressOf(slot) + layout::kUserdataPayload);
}

// The address that PushAddressUpvalue left as the first upvalue of the running C function.
inline void* FirstUpvalue(lua_State* L) {
  return Field<void*>(static_cast<const char*>(FirstUpvalueContents(L)), 0);
}

// Pushes a slot in place. A C function is given room for LUA_MINSTACK values beyond its arguments, so a few
// pushes need no check of the stack's size.
inline void PushSlot(lua_State* L, uint64_t slot) {
  uint64_t* top;
  std::memcpy(&top, reinterpret_cast<const char*>(L) + layout::kTop, sizeof(top));
  *top++ = slot;
  std::memcpy(reinterpret_cast<char*>(L) + layout::kTop, &top, sizeof(top));
}

// As lua_pushnumber and lua_pushboolean push, for the results of a call.
inline void PushNumber(lua_State* L, double number) {
  if (!inPlace) return lua_pushnumber(L, number);
  PushSlot(L, number == number ? std::bit_cast<uint64_t>(number) : layout::kNaN);
}

inline void PushFlag(lua_State* L, bool flag) {
  if (!inPlace) return lua_pushboolean(L, flag);
  PushSlot(L, ~(uint64_t{~(flag ? layout::kTrue : layout::kFalse)} << layout::kTagShift));
}

// The reads of one slot, for a caller that has found the slots itself.
inline void* UserdataIn(uint64_t slot, size_t& length) {
  if (TagOf(slot) != layout::kUserdata) return nullptr;
  const char* userdata = AddressOf(slot);
  length = Field<uint32_t>(userdata, layout::kUserdataLength);
  return const_cast<char*>(userdata + layout::kUserdataPayload);
}

inline bool NumberIn(uint64_t slot, double& number) {
  const uint32_t tag = TagOf(slot);
  if (tag < layout::kFirstTag) {
    std::memcpy(&number, &slot, sizeof(number));
    return true;
  }
  if (tag != layout::kInteger) return false;
  number = static_cast<int32_t>(static_cast<uint32_t>(slot));
  return true;
}

inline bool FlagIn(uint64_t slot, bool& flag) {
  const uint32_t tag = TagOf(slot);
  flag = tag == layout::kTrue;
  return tag == layout::kTrue || tag == layout::kFalse;
}

inline bool TextIn(uint64_t slot, std::string_view& text) {
  if (TagOf(slot) != layout::kString) return false;
  const char* string = AddressOf(slot);
  text = {string + layout::kStringCharacters, Field<uint32_t>(string, layout::kStringLength)};
  return true;
}

// The payload and length of a full userdata, or null.
inline void* ToUserdata(lua_State* L, int index, size_t& length) {
  if (const uint64_t* slot = SlotOf(L, index)) return UserdataIn(*slot, length);
  if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
  length = lua_objlen(L, index);
  return lua_touserdata(L, index);
}

// A number only; a string that reads as one is left to the C API.
inline bool ToNumber(lua_State* L, int index, double& number) {
  if (const uint64_t* slot = SlotOf(L, index); slot && NumberIn(*slot, number)) return true;
  int isNumber = 0;
  number = lua_tonumberx(L, index, &isNumber);
  return isNumber;
}

inline bool ToFlag(lua_State* L, int index, bool& flag) {
  if (const uint64_t* slot = SlotOf(L, index)) return FlagIn(*slot, flag);
  if (!lua_isboolean(L, index)) return false;
  flag = lua_toboolean(L, index);
  return true;
}

// Strings only, not numbers. The characters stay while the argument is on the stack.
inline bool ToText(lua_State* L, int index, std::string_view& text) {
  if (const uint64_t* slot = SlotOf(L, index)) return TextIn(*slot, text);
  if (lua_type(L, index) != LUA_TSTRING) return false;
  size_t length = 0;
  const char* characters = lua_tolstring(L, index, &length);
  text = {characters, length};
  return true;
}

}  // namespace lantern::lua::slots
