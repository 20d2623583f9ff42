// A call from Lua into a described function: choosing the argument list, converting, and counting.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

// The argument lists that share a name, in the order in which they are tried.
struct Overloads {
  const Kind* owner;
  std::span<const Function* const> lists;

  std::string_view GetName() const { return lists.front()->name; }
};

// The overloads must outlive the state.
void PushFunction(lua_State* L, const Overloads& overloads);

}  // namespace lantern::lua
