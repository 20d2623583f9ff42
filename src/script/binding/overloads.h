// A call from Lua into a described function: choosing the argument list, converting, and counting.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

// How a call reads each of its simple arguments, from the shape of its parameter.
enum class DirectStep : uint8_t { Flag, Number, Text, Instance };

// The argument lists that share a name, in the order in which they are tried.
struct Overloads {
  Overloads(const Kind& owner, std::span<const Function* const> lists);

  const Kind* owner;
  std::span<const Function* const> lists;
  // Kept beside the lists, since a new state reads every name and the functions lie all over memory.
  std::string_view name;
  // The one list that a call of exactly its count of simple arguments takes straight through, or null, and
  // the plan of that call, worked out once so that it reads only this: a step for each argument, and the
  // kind that an object or instance must be. A list of more arguments has no plan.
  static constexpr int kMaxPlanned = 8;
  const Function* direct = nullptr;
  int directCount = -1;
  bool directIsResultless = false;
  bool isPlanned = false;
  std::array<DirectStep, kMaxPlanned> directSteps{};
  std::array<const Kind*, kMaxPlanned> directKinds{};

  std::string_view GetName() const { return name; }
};

// The overloads must outlive the state.
void PushFunction(lua_State* L, const Overloads& overloads);

}  // namespace lantern::lua
