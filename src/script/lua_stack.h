// Moving values on and off the Lua stack, for the few functions that are written against the C API.
// Everything else is exported with Describe (engine/reflect/describe.h).
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include <lua.hpp>

#include "script/lua_state.h"

namespace lantern::lua {

class TypeMismatch : public Error {
 public:
  using Error::Error;
};

void Push(lua_State* L, const Value& value);
// Both throw TypeMismatch when the value does not fit. Read may borrow from the stack; ReadOwned never does.
Value Read(lua_State* L, int index, const Type& type);
Value ReadOwned(lua_State* L, int index, const Type& type);
// The stricter test by which one of several argument lists is chosen.
bool Matches(lua_State* L, int index, const Type& type);

// The cases that Read takes first, which need no conversion. Each returns false (null) for anything else.
bool ReadFlag(lua_State* L, int index, bool& flag);
bool ReadNumber(lua_State* L, int index, double& number);
// Borrowed from the stack.
bool ReadText(lua_State* L, int index, std::string_view& text);
// The value that the stack holds, for an object or instance of the type that the receiver does not keep.
const Value* ReadInstance(lua_State* L, int index, const Type& type);
// Reads one argument of a Function's direct way by its parameter's step (DirectStepOf), and returns false
// where it is not that simple case.
bool ReadStep(lua_State* L, int index, DirectStep step, const Type& type, DirectArgument& argument);
// Reads the arguments of a Function's direct way, from 1 up, and returns false where any is not that simple
// case.
bool ReadDirect(lua_State* L, std::span<const Type* const> parameters, DirectArgument* arguments);

template <class T>
void Push(lua_State* L, T&& value) requires(!std::same_as<std::decay_t<T>, Value>) {
  Push(L, Pack(std::forward<T>(value)));
}

// T is a value or pointer type.
template <class T>
T Read(lua_State* L, int index) {
  return Unpack<T>(Read(L, index, TypeOf<T>()));
}

// Runs `body` for a call from Lua, and turns a C++ exception into a Lua error once the body's locals are
// gone.
int Protect(lua_State* L, lua_CFunction body);
// The thread, a coroutine maybe, whose call of a host function through Protect is the innermost one under
// way; null outside of every such call.
inline lua_State* RunningThread();

namespace detail {

inline thread_local lua_State* runningThread = nullptr;

// Names the thread of a call from Lua for as long as the call runs, so that a callback it makes runs there.
class RunningThreadScope {
 public:
  explicit RunningThreadScope(lua_State* L) : _outer(std::exchange(runningThread, L)) {}
  ~RunningThreadScope() { runningThread = _outer; }
  RunningThreadScope(const RunningThreadScope&) = delete;
  RunningThreadScope& operator=(const RunningThreadScope&) = delete;

 private:
  lua_State* _outer;
};

}  // namespace detail

inline lua_State* RunningThread() { return detail::runningThread; }

// `lua_pushcfunction(L, lua::Protected<&Encode>)`. The same as Protect, with the body called directly.
template <lua_CFunction kBody>
int Protected(lua_State* L) {
  try {
    const detail::RunningThreadScope running(L);
    return kBody(L);
  } catch (const std::exception& error) {
    lua_pushstring(L, error.what());
  }
  return lua_error(L);
}

// Declare one at namespace scope to give a described class a function that reads its own arguments. It may
// throw.
struct RawFunction {
  RawFunction(const Kind& kind, const char* name, lua_CFunction body);
};

// Declare one to register kinds that are made from other descriptions. It runs once, before the first state
// opens.
struct ClassSource {
  explicit ClassSource(void (*registerKinds)());
};

// From a ClassSource: the functions of `kind`, which has no properties, are described by `describe` only when
// a state first needs them, as a script reaches into its class table or an instance needs the kind's members.
void DescribeFunctionsLater(const Kind& kind, std::function<void()> describe);

// Restores the height of the stack.
class [[nodiscard]] StackGuard {
 public:
  explicit StackGuard(lua_State* L) : _state(L), _top(lua_gettop(L)) {}
  StackGuard(const StackGuard&) = delete;
  StackGuard& operator=(const StackGuard&) = delete;
  ~StackGuard() { lua_settop(_state, _top); }

 private:
  lua_State* _state;
  int _top;
};

}  // namespace lantern::lua
