// A call from Lua into a described function: choosing the argument list, converting, and counting.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

// How a call reads each of its simple arguments, from the shape of its parameter.
enum class DirectStep : uint8_t { Flag, Number, Text, Instance };

// A way for the calls of one function that reads its arguments from their slots itself and makes no values,
// for functions whose work is smaller than the planned way's. With the slots in place and as many arguments
// as the function has parameters, it returns its count of results; where any argument is not its simple case
// it returns -1 before it has changed anything, and the call goes the planned or general way, which converts
// and explains.
using SlotWay = int (*)(lua_State* L, const Function& function);

// Declare one at namespace scope: `find` gives the slot way of a function of one argument list whose direct
// way is `direct`, or null. It runs once for each such function, as its class is exported.
struct SlotWays {
  SlotWays(decltype(Function::direct) direct, SlotWay (*find)(const Function&));
};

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
  SlotWay slotWay = nullptr;

  std::string_view GetName() const { return name; }
};

// The overloads must outlive the state.
void PushFunction(lua_State* L, const Overloads& overloads);

}  // namespace lantern::lua
