// A call from Lua into a described function: choosing the argument list, converting, and counting.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

// The argument lists that share a name, in the order in which they are tried.
struct Overloads {
  const Kind* owner;
  std::span<const Function* const> lists;
  // Kept beside the lists, since a new state reads every name and the functions lie all over memory.
  std::string_view name = lists.front()->name;

  std::string_view GetName() const { return name; }
};

// The overloads must outlive the state.
void PushFunction(lua_State* L, const Overloads& overloads);

}  // namespace lantern::lua
