// The function that Lua calls for a plain way (overloads.h) with the way built in. Called through a pointer,
// a way would get its arguments back from memory, and the loads that find its object would wait for them.
#pragma once

#include <array>
#include <utility>

#include "script/binding/overloads.h"
#include "script/binding/stack_slots.h"
#include "script/binding/userdata.h"

namespace lantern::lua {
namespace detail {

// Choosing, converting, defaults, and every error.
[[gnu::noinline]] int CallGenerally(lua_State* L, const Overloads& overloads, int count);
bool ReadPlannedByApi(lua_State* L, const Overloads& overloads, DirectArgument* arguments);

// One argument of a plan, read from its slot as ReadStep would have read it.
template <DirectStep kStep>
[[gnu::always_inline]] inline bool ReadSlot(uint64_t slot, const Kind* kind, DirectArgument& argument) {
  if constexpr (kStep == DirectStep::Number) {
    return slots::NumberIn(slot, argument.number);
  } else if constexpr (kStep == DirectStep::Flag) {
    return slots::FlagIn(slot, argument.flag);
  } else if constexpr (kStep == DirectStep::Text) {
    return slots::TextIn(slot, argument.text);
  } else {
    argument.instance = InstanceIn(slot, *kind);
    return argument.instance != nullptr;
  }
}

// The plans of the few arguments that most calls take have readings of their own, with the steps fixed, since
// a loop that looks up each step costs about as much as the reads themselves.
template <DirectStep... kSteps>
[[gnu::always_inline]] inline bool ReadSteps(lua_State* L, const Overloads& overloads,
                                             DirectArgument* arguments) {
  if (!slots::inPlace) return ReadPlannedByApi(L, overloads, arguments);
  const uint64_t* slot = slots::Base(L);
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return (ReadSlot<kSteps>(slot[kIndex], overloads.directKinds[kIndex], arguments[kIndex]) && ...);
  }
  (std::make_index_sequence<sizeof...(kSteps)>());
}

template <PlainWay kWay, DirectStep... kSteps>
int CallPlainly(lua_State* L) {
  ++LuaCounters::LCallCount;
  const auto& overloads = *static_cast<const Overloads*>(slots::FirstUpvalue(L));
  const int count = slots::Count(L);
  std::array<DirectArgument, sizeof...(kSteps)> arguments;
  if (count == sizeof...(kSteps) && ReadSteps<kSteps...>(L, overloads, arguments.data())) {
    const int results = kWay(L, *overloads.direct, arguments.data());
    if (results >= 0) return results;
  }
  return CallGenerally(L, overloads, count);
}

template <DirectStep... kSteps>
inline constexpr std::array<DirectStep, sizeof...(kSteps)> kStepsOf{kSteps...};

}  // namespace detail

// The plain way `kWay` of calls whose plan is `kSteps`.
template <PlainWay kWay, DirectStep... kSteps>
inline constexpr PlainCalling kPlainCalling{kWay, &Protected<&detail::CallPlainly<kWay, kSteps...>>,
                                            detail::kStepsOf<kSteps...>};

}  // namespace lantern::lua
