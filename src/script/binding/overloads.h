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
  // The one list that a call of exactly its count of simple arguments takes straight through, or null; kept
  // here too, so that such a call reads only this.
  const Function* direct = lists.size() == 1 && lists.front()->direct ? lists.front() : nullptr;
  int directCount = direct ? static_cast<int>(direct->parameters.size()) : -1;
  bool directIsResultless = direct && direct->result->shape == Shape::Nil;

  std::string_view GetName() const { return name; }
};

// The overloads must outlive the state.
void PushFunction(lua_State* L, const Overloads& overloads);

}  // namespace lantern::lua
