// A call from Lua into a described function: choosing the argument list, converting, and counting.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

// Room for a call's values that costs nothing until it is used.
class CallValues {
 public:
  CallValues() {}
  // The direct arguments of these types, as the values that the general way would have read.
  CallValues(std::span<const Type* const> types, const DirectArgument* arguments);
  ~CallValues() { std::destroy_n(_values, _count); }
  CallValues(const CallValues&) = delete;
  CallValues& operator=(const CallValues&) = delete;

  int Count() const { return _count; }
  const Value* Data() const { return _values; }

  template <class Make>
  void Add(Make make) {
    new (&_values[_count]) Value(make());
    ++_count;
  }

 private:
  union {
    Value _values[Function::kMaxParameters];
  };
  int _count = 0;
};

// A way for the calls of one function that takes its direct arguments as the direct way read them and pushes
// its results itself, making no values, for functions whose work is smaller than making them. It returns its
// count of results; where it cannot serve the arguments it returns -1 before it has changed anything, and the
// call goes the general way, which converts and explains.
using PlainWay = int (*)(lua_State* L, const Function& function, const DirectArgument* arguments);

// A plain way, and the function that Lua calls for it where the call's plan is `steps` (plain_calls.h makes
// one with the way built in).
struct PlainCalling {
  PlainWay way;
  lua_CFunction call;
  std::span<const DirectStep> steps;
};

// Declare one at namespace scope: `find` gives the plain way of a function of one argument list whose direct
// way is `direct`, or null. It runs once for each such function, as its class's members are first worked out.
struct PlainWays {
  PlainWays(decltype(Function::direct) direct, const PlainCalling* (*find)(const Function&));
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
  PlainWay plainWay = nullptr;
  // The function that Lua calls with the plain way built in, where the plan is the one that it reads.
  lua_CFunction plainCall = nullptr;

  std::string_view GetName() const { return name; }
};

// The overloads must outlive the state.
void PushFunction(lua_State* L, const Overloads& overloads);
// Calls them with the arguments on the stack, as the function that PushFunction made would; it may throw.
int CallOverloads(lua_State* L, const Overloads& overloads);

}  // namespace lantern::lua
