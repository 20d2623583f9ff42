/*
 * Carries a Lua call into a host function, by a fast way where the arguments allow it and a
 * general one otherwise. Building an Overloads works out a plan of argument steps once, and
 * PushFunction picks a precompiled Lua function that fits the plan and binds the Overloads'
 * address to it. A call whose count and argument types fit the plan runs the function directly.
 * Any other call falls back to CallGenerally, which reads the stack afresh, chooses a list, fills
 * in defaults and raises the errors.
 */
#include "script/binding/overloads.h"

#include <algorithm>

#include "script/binding/plain_calls.h"
#include "script/binding/registry.h"

namespace lantern::lua {
namespace {

using detail::ReadPlannedByApi;
using detail::ReadSlot;
using detail::ReadSteps;

struct PlainWaySource {
  decltype(Function::direct) direct;
  const PlainCalling* (*find)(const Function&);
};

// Constant initialization matters here: PlainWays objects at namespace scope elsewhere may be
// constructed before this file's dynamic initialization, and they append to this vector.
constinit std::vector<PlainWaySource> plainWaySources;

// The first source with the same direct pointer decides, even when its find returns null; later
// ones are not asked.
const PlainCalling* FindPlainWay(const Function& function) {
  for (const PlainWaySource& source : plainWaySources) {
    if (source.direct == function.direct) return source.find(function);
  }
  return nullptr;
}

int ParameterCount(const Function& function) { return static_cast<int>(function.parameters.size()); }
// Defaults belong to the last parameters: three parameters with one default require two arguments.
int RequiredCount(const Function& function) {
  return ParameterCount(function) - static_cast<int>(function.defaults.size());
}

// Affects only the wording of errors: a merged name gets one general message, a single plain list
// gets the exact argument or count.
bool IsMerged(const Overloads& overloads) {
  return overloads.lists.size() > 1 || !overloads.lists.front()->defaults.empty() ||
         overloads.GetName() == "New";
}

std::string FullName(const Overloads& overloads) {
  const Kind& owner = *overloads.owner;
  return fmt::format("{}{}{}.{}", owner.scriptNamespace, owner.scriptNamespace.empty() ? "" : ".", owner.name,
                     overloads.GetName());
}

[[noreturn]] void ThrowInvalidArguments(const Overloads& overloads) {
  throw Error("invalid arguments to {}method: {}", overloads.GetName() == "New" ? "ctor " : "",
              FullName(overloads));
}

// Tests only the arguments given, so count must not exceed the parameters; those left to defaults
// are not looked at.
bool AllMatch(lua_State* L, const Function& function, int count) {
  for (int i = 0; i < count; ++i) {
    if (!Matches(L, i + 1, *function.parameters[i])) return false;
  }
  return true;
}

// By count; and by type only where several lists take that many.
const Function& Choose(lua_State* L, const Overloads& overloads, int count) {
  const auto takesCount = [&](const Function* list) {
    return count >= RequiredCount(*list) && count <= ParameterCount(*list);
  };
  // A sole candidate is returned without a type test, so that a wrong argument fails later in
  // Read, which can say what was wrong. Among several, the first match in list order wins, so
  // reordering the lists can change which one is called.
  const auto candidates = std::ranges::count_if(overloads.lists, takesCount);
  for (const Function* list : overloads.lists) {
    if (takesCount(list) && (candidates == 1 || AllMatch(L, *list, count))) return *list;
  }
  if (IsMerged(overloads)) ThrowInvalidArguments(overloads);
  throw Error("no overload for method takes '{}' arguments", count);
}

// A tuple becomes as many Lua results as it has elements, possibly none; any other value is one
// result. A function declared to return nothing pushes nothing, whatever the value.
int PushResults(lua_State* L, const Value& result, const Type& type) {
  if (type.shape == Shape::Nil) return 0;
  if (result.GetShape() != Shape::Tuple) {
    Push(L, result);
    return 1;
  }
  const Sequence& results = *result.GetList();
  for (size_t i = 0; i < results.Count(); ++i) Push(L, results.At(i));
  return static_cast<int>(results.Count());
}

}  // namespace

int detail::CallGenerally(lua_State* L, const Overloads& overloads, int count) {
  const Function& first = *overloads.lists.front();
  const bool isPlain = overloads.lists.size() == 1 && count == ParameterCount(first);
  const Function& function = isPlain ? first : Choose(L, overloads, count);

  // Add raises its count only after a value is built, so if a conversion throws, just the finished
  // values are destroyed.
  CallValues arguments;
  try {
    for (int i = 0; i < count; ++i) arguments.Add([&] { return Read(L, i + 1, *function.parameters[i]); });
  } catch (const TypeMismatch& mismatch) {
    if (IsMerged(overloads)) ThrowInvalidArguments(overloads);
    // The count of finished values locates the failure: with two converted, the bad argument is
    // #3.
    throw Error("bad argument #{} to '{}' ({})", arguments.Count() + 1, FullName(overloads), mismatch.what());
  }
  // Choose has made sure that count is at least the required number, so the index is not negative.
  // With four parameters, two defaults and three arguments, i is 3 and defaults[1] is used.
  for (int i = count; i < ParameterCount(function); ++i) {
    arguments.Add([&] { return function.defaults[i - RequiredCount(function)]; });
  }
  // The results are pushed while the argument values are still alive.
  return PushResults(L, function(arguments.Data()), *function.result);
}

bool detail::ReadPlannedByApi(lua_State* L, const Overloads& overloads, DirectArgument* arguments) {
  for (int i = 0; i < overloads.directCount; ++i) {
    if (!ReadStep(L, i + 1, overloads.directSteps[i], *overloads.direct->parameters[i], arguments[i]))
      return false;
  }
  return true;
}

namespace {
using detail::CallGenerally;

// Any plan: each argument by its step.
bool ReadPlanned(lua_State* L, const Overloads& overloads, DirectArgument* arguments) {
  if (!slots::inPlace) return ReadPlannedByApi(L, overloads, arguments);
  const uint64_t* slot = slots::Base(L);
  for (int i = 0; i < overloads.directCount; ++i) {
    // May be null for the other steps; only Instance dereferences it, and the Overloads
    // constructor makes no plan with an Instance step that lacks a kind.
    const Kind* kind = overloads.directKinds[i];
    bool isRead = false;
    switch (overloads.directSteps[i]) {
      case DirectStep::Flag: isRead = ReadSlot<DirectStep::Flag>(slot[i], kind, arguments[i]); break;
      case DirectStep::Number: isRead = ReadSlot<DirectStep::Number>(slot[i], kind, arguments[i]); break;
      case DirectStep::Text: isRead = ReadSlot<DirectStep::Text>(slot[i], kind, arguments[i]); break;
      case DirectStep::Instance: isRead = ReadSlot<DirectStep::Instance>(slot[i], kind, arguments[i]);
    }
    if (!isRead) return false;
  }
  return true;
}

// Reads the direct list's arguments by whatever plan it has, or by its parameters where it has none.
bool ReadAnyPlan(lua_State* L, const Overloads& overloads, DirectArgument* arguments) {
  return overloads.isPlanned ? ReadPlanned(L, overloads, arguments)
                             : ReadDirect(L, overloads.direct->parameters, arguments);
}

using Reading = bool (*)(lua_State* L, const Overloads& overloads, DirectArgument* arguments);

// How the direct way of a call gives back what it returns: as a Value to push, not at all where the function
// returns nothing, or pushed by the function's plain way itself.
enum class Way : uint8_t { Valued, Resultless, Plain };
// Must match the number of Way's enumerators, whose order is also that of the entries in kCalls,
// since CallFor indexes them by Way.
constexpr size_t kWayCount = 3;

// A plain way goes before a resultless one where a function has both.
Way WayOf(const Overloads& overloads) {
  if (overloads.plainWay) return Way::Plain;
  return overloads.direct && overloads.direct->directResultless ? Way::Resultless : Way::Valued;
}

// A call whose one argument list takes exactly these simple arguments goes straight through.
template <Reading kRead, Way kWay>
[[gnu::always_inline]] inline int CallDirectly(lua_State* L, const Overloads& overloads) {
  const int count = slots::Count(L);
  std::array<DirectArgument, Function::kMaxParameters> arguments;
  // Without a direct list directCount is -1, which no count equals, so direct is not dereferenced
  // below. The count is tested before reading, so the reader touches only slots that hold
  // arguments.
  if (count == overloads.directCount && kRead(L, overloads, arguments.data())) {
    const Function& function = *overloads.direct;
    if constexpr (kWay == Way::Plain) {
      // A negative count means the way declined without changing anything, and control drops to
      // CallGenerally.
      const int results = overloads.plainWay(L, function, arguments.data());
      if (results >= 0) return results;
    } else if constexpr (kWay == Way::Resultless) {
      function.directResultless(function, arguments.data());
      return 0;
    } else {
      const Value result = function.direct(function, arguments.data());
      return overloads.directIsResultless ? 0 : PushResults(L, result, *function.result);
    }
  }
  return CallGenerally(L, overloads, count);
}

template <Reading kRead, Way kWay>
[[gnu::always_inline]] inline int Call(lua_State* L) {
  ++LuaCounters::LCallCount;
  return CallDirectly<kRead, kWay>(L, *static_cast<const Overloads*>(slots::FirstUpvalue(L)));
}

// The function that Lua calls, with its reading and its way built in.
template <Reading kRead>
constexpr std::array<lua_CFunction, kWayCount> kCalls{&Protected<&Call<kRead, Way::Valued>>,
                                                      &Protected<&Call<kRead, Way::Resultless>>,
                                                      &Protected<&Call<kRead, Way::Plain>>};

// A plan as a number: its first step is the lowest digit, in base kStepCount.
constexpr size_t kStepCount = 4;
static_assert(static_cast<size_t>(DirectStep::Instance) == kStepCount - 1, "a new step needs its readings");

constexpr size_t Power(size_t exponent) { return exponent == 0 ? 1 : kStepCount * Power(exponent - 1); }

// Undoes the packing in CallFor: code 14 is 2 + 3 * 4, so position 0 gives step 2 and position 1
// gives step 3.
constexpr DirectStep StepOf(size_t code, size_t position) {
  return static_cast<DirectStep>(code / Power(position) % kStepCount);
}

// The calls of a plan, after an instance where it is a method's.
template <bool kIsMethod, size_t kCode, size_t... kPosition>
constexpr std::array<lua_CFunction, kWayCount> CallsOf(std::index_sequence<kPosition...>) {
  if constexpr (kIsMethod) {
    return kCalls<&ReadSteps<DirectStep::Instance, StepOf(kCode, kPosition)...>>;
  } else {
    return kCalls<&ReadSteps<StepOf(kCode, kPosition)...>>;
  }
}

// For every plan of kCount steps, by its number.
template <bool kIsMethod, size_t kCount, size_t... kCode>
constexpr std::array<std::array<lua_CFunction, kWayCount>, sizeof...(kCode)> CallsOfPlans(
    std::index_sequence<kCode...>) {
  return {CallsOf<kIsMethod, kCode>(std::make_index_sequence<kCount>())...};
}

// Has 1, 4 or 16 entries for zero, one or two steps, each at the index that is its plan's code.
template <size_t kCount>
constexpr auto kPlannedCalls = CallsOfPlans<false, kCount>(std::make_index_sequence<Power(kCount)>());
// Of three arguments only the methods' plans have calls of their own, which keeps the calls to some dozens.
constexpr auto kMethodCalls = CallsOfPlans<true, 2>(std::make_index_sequence<Power(2)>());

lua_CFunction CallFor(const Overloads& overloads) {
  if (overloads.plainCall) return overloads.plainCall;
  const auto way = static_cast<size_t>(WayOf(overloads));
  if (!overloads.isPlanned) return kCalls<&ReadAnyPlan>[way];
  size_t code = 0;
  // Runs from the last argument to the first, so that the first ends as the lowest digit: steps 2
  // and 3 give 3, then 3 * 4 + 2 = 14.
  for (int i = overloads.directCount; i-- > 0;)
    code = code * kStepCount + static_cast<size_t>(overloads.directSteps[i]);
  switch (overloads.directCount) {
    case 0: return kPlannedCalls<0>[code][way];
    case 1: return kPlannedCalls<1>[code][way];
    case 2: return kPlannedCalls<2>[code][way];
    case 3:
      // Dividing drops the lowest digit, the leading Instance that kMethodCalls already implies:
      // steps 3, 2, 1 make 27, and 27 / 4 = 6 is the code of 2, 1.
      if (overloads.directSteps[0] == DirectStep::Instance) return kMethodCalls[code / kStepCount][way];
      [[fallthrough]];
    default: return kCalls<&ReadAnyPlan>[way];
  }
}

}  // namespace

// Each type must have a direct step, since the optional is dereferenced unchecked, and there may
// be at most Function::kMaxParameters of them, since Add does not check for room.
CallValues::CallValues(std::span<const Type* const> types, const DirectArgument* arguments) {
  for (size_t i = 0; i < types.size(); ++i) {
    const DirectArgument& argument = arguments[i];
    Add([&] {
      switch (*DirectStepOf(*types[i])) {
        case DirectStep::Flag: return Value::Bool(argument.flag);
        case DirectStep::Number: return Value::Number(argument.number);
        case DirectStep::Text: return Value::BorrowedText(argument.text);
        case DirectStep::Instance: return argument.instance->Borrow();
      }
      return Value();
    });
  }
}

// Has to run before the Overloads of such a function is built, as the constructor there looks for
// a plain way just once.
PlainWays::PlainWays(decltype(Function::direct) direct, const PlainCalling* (*find)(const Function&)) {
  plainWaySources.push_back({direct, find});
}

Overloads::Overloads(const Kind& owner, std::span<const Function* const> lists)
    : owner(&owner), lists(lists), name(lists.front()->name) {
  const Function& first = *lists.front();
  // Leaves directCount at -1, which sends every call of this name the general way.
  if (lists.size() != 1 || !first.direct) return;
  direct = &first;
  directCount = static_cast<int>(first.parameters.size());
  const PlainCalling* plain = FindPlainWay(first);
  plainWay = plain ? plain->way : nullptr;
  directIsResultless = first.result->shape == Shape::Nil;
  // From here on, returning early gives up only the plan. The direct list and any plain way stay
  // in use, with ReadDirect reading the arguments by their parameters.
  if (directCount > kMaxPlanned) return;
  for (int i = 0; i < directCount; ++i) {
    const Type& type = *first.parameters[i];
    const std::optional<DirectStep> step = DirectStepOf(type);
    if (!step) return;
    directSteps[i] = *step;
    directKinds[i] = type.kind;
    // What Holds compares for a type without a kind is not worth a step of its own.
    if (directSteps[i] == DirectStep::Instance && !type.kind) return;
  }
  isPlanned = true;
  // plainCall has its steps compiled in and does not check them against the plan, so it is taken
  // only where both are equal. Otherwise the plain way is still called, through its pointer.
  if (plain && std::ranges::equal(plain->steps, std::span(directSteps).first(directCount)))
    plainCall = plain->call;
}

// Takes the overloads as a parameter because the running Lua function's upvalue need not be
// theirs. It counts the call itself, since CallDirectly does not.
int CallOverloads(lua_State* L, const Overloads& overloads) {
  ++LuaCounters::LCallCount;
  switch (WayOf(overloads)) {
    case Way::Plain: return CallDirectly<&ReadAnyPlan, Way::Plain>(L, overloads);
    case Way::Resultless: return CallDirectly<&ReadAnyPlan, Way::Resultless>(L, overloads);
    case Way::Valued: break;
  }
  return CallDirectly<&ReadAnyPlan, Way::Valued>(L, overloads);
}

// The upvalue holds only the address, which Call reads back through slots::FirstUpvalue. The
// function is chosen here once, so later changes to the plan would not reach closures already
// made.
void PushFunction(lua_State* L, const Overloads& overloads) {
  slots::PushAddressUpvalue(L, &overloads);
  lua_pushcclosure(L, CallFor(overloads), 1);
}

}  // namespace lantern::lua
