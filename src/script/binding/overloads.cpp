#include "script/binding/overloads.h"

#include <algorithm>

#include "script/binding/registry.h"
#include "script/binding/stack_slots.h"
#include "script/binding/userdata.h"

namespace lantern::lua {
namespace {

struct PlainWaySource {
  decltype(Function::direct) direct;
  PlainWay (*find)(const Function&);
};

constinit std::vector<PlainWaySource> plainWaySources;

PlainWay FindPlainWay(const Function& function) {
  for (const PlainWaySource& source : plainWaySources) {
    if (source.direct == function.direct) return source.find(function);
  }
  return nullptr;
}

int ParameterCount(const Function& function) { return static_cast<int>(function.parameters.size()); }
int RequiredCount(const Function& function) {
  return ParameterCount(function) - static_cast<int>(function.defaults.size());
}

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
  const auto candidates = std::ranges::count_if(overloads.lists, takesCount);
  for (const Function* list : overloads.lists) {
    if (takesCount(list) && (candidates == 1 || AllMatch(L, *list, count))) return *list;
  }
  if (IsMerged(overloads)) ThrowInvalidArguments(overloads);
  throw Error("no overload for method takes '{}' arguments", count);
}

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

// Choosing, converting, defaults, and every error.
[[gnu::noinline]] int CallGenerally(lua_State* L, const Overloads& overloads, int count) {
  const Function& first = *overloads.lists.front();
  const bool isPlain = overloads.lists.size() == 1 && count == ParameterCount(first);
  const Function& function = isPlain ? first : Choose(L, overloads, count);

  CallValues arguments;
  try {
    for (int i = 0; i < count; ++i) arguments.Add([&] { return Read(L, i + 1, *function.parameters[i]); });
  } catch (const TypeMismatch& mismatch) {
    if (IsMerged(overloads)) ThrowInvalidArguments(overloads);
    throw Error("bad argument #{} to '{}' ({})", arguments.Count() + 1, FullName(overloads), mismatch.what());
  }
  for (int i = count; i < ParameterCount(function); ++i) {
    arguments.Add([&] { return function.defaults[i - RequiredCount(function)]; });
  }
  return PushResults(L, function(arguments.Data()), *function.result);
}

// Reads the direct list's arguments by its plan, straight from the slots where they may be read in place, as
// ReadDirect would have read them.
bool ReadPlanned(lua_State* L, const Overloads& overloads, DirectArgument* arguments) {
  if (!overloads.isPlanned) return ReadDirect(L, overloads.direct->parameters, arguments);
  if (!slots::inPlace) {
    for (int i = 0; i < overloads.directCount; ++i) {
      if (!ReadStep(L, i + 1, overloads.directSteps[i], *overloads.direct->parameters[i], arguments[i]))
        return false;
    }
    return true;
  }
  const uint64_t* slot = slots::Base(L);
  for (int i = 0; i < overloads.directCount; ++i, ++slot) {
    DirectArgument& argument = arguments[i];
    switch (overloads.directSteps[i]) {
      case DirectStep::Number:
        if (!slots::NumberIn(*slot, argument.number)) return false;
        break;
      case DirectStep::Flag:
        if (!slots::FlagIn(*slot, argument.flag)) return false;
        break;
      case DirectStep::Text:
        if (!slots::TextIn(*slot, argument.text)) return false;
        break;
      case DirectStep::Instance:
        argument.instance = InstanceIn(*slot, *overloads.directKinds[i]);
        if (!argument.instance) return false;
    }
  }
  return true;
}

// Reads the direct list's arguments, or leaves the call to the general way.
bool ReadDirectly(lua_State* L, const Overloads& overloads, int count, DirectArgument* arguments) {
  return count == overloads.directCount && ReadPlanned(L, overloads, arguments);
}

// A call whose one argument list takes exactly these simple arguments goes straight through.
int CallPlanned(lua_State* L, const Overloads& overloads) {
  const int count = slots::Count(L);
  std::array<DirectArgument, Function::kMaxParameters> arguments;
  if (ReadDirectly(L, overloads, count, arguments.data())) {
    const Function& function = *overloads.direct;
    const Value result = function.direct(function, arguments.data());
    return overloads.directIsResultless ? 0 : PushResults(L, result, *function.result);
  }
  return CallGenerally(L, overloads, count);
}

int CallPlainly(lua_State* L, const Overloads& overloads) {
  const int count = slots::Count(L);
  std::array<DirectArgument, Function::kMaxParameters> arguments;
  if (ReadDirectly(L, overloads, count, arguments.data())) {
    const int results = overloads.plainWay(L, *overloads.direct, arguments.data());
    if (results >= 0) return results;
  }
  return CallGenerally(L, overloads, count);
}

int Call(lua_State* L) {
  ++LuaCounters::LCallCount;
  return CallPlanned(L, *static_cast<const Overloads*>(slots::FirstUpvalue(L)));
}

int CallPlainly(lua_State* L) {
  ++LuaCounters::LCallCount;
  return CallPlainly(L, *static_cast<const Overloads*>(slots::FirstUpvalue(L)));
}

}  // namespace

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

PlainWays::PlainWays(decltype(Function::direct) direct, PlainWay (*find)(const Function&)) {
  plainWaySources.push_back({direct, find});
}

Overloads::Overloads(const Kind& owner, std::span<const Function* const> lists)
    : owner(&owner), lists(lists), name(lists.front()->name) {
  const Function& first = *lists.front();
  if (lists.size() != 1 || !first.direct) return;
  direct = &first;
  directCount = static_cast<int>(first.parameters.size());
  plainWay = FindPlainWay(first);
  directIsResultless = first.result->shape == Shape::Nil;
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
}

int CallOverloads(lua_State* L, const Overloads& overloads) {
  ++LuaCounters::LCallCount;
  return overloads.plainWay ? CallPlainly(L, overloads) : CallPlanned(L, overloads);
}

void PushFunction(lua_State* L, const Overloads& overloads) {
  slots::PushAddressUpvalue(L, &overloads);
  lua_pushcclosure(L, overloads.plainWay ? &Protected<&CallPlainly> : &Protected<&Call>, 1);
}

}  // namespace lantern::lua
