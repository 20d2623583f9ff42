#include "script/lua_state.h"

#include <cstdio>
#include <string>

#include "engine/base/scope_exit.h"
#include "script/binding/classes.h"
#include "script/binding/reference.h"
#include "script/binding/registry.h"
#include "script/binding/stack_slots.h"
#include "script/binding/userdata.h"

namespace lantern {
namespace {

// LuaJIT does not count nested C calls itself, and would run off the end of the C stack.
constexpr int kMaxDepth = 100;

constexpr std::string_view kBaseScript =
#include "base.lua.inc"
    ;

// Their addresses are the registry keys.
char stateKey, baseKey, tracebackKey;

int AddTraceback(lua_State* L) {
  if (!lua_isstring(L, 1) && !(luaL_callmeta(L, 1, "__tostring") && lua_isstring(L, -1))) {
    lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
  }
  const std::string_view message = lua_tostring(L, -1);
  // An error that has crossed the host on its way up has its trace already.
  if (message.find("\nstack traceback:") == std::string_view::npos) luaL_traceback(L, L, message.data(), 1);
  return 1;
}

// (path, whether a function is wanted) to the value at that dotted path, or nil.
int FollowPath(lua_State* L) {
  std::string_view path = lua::Read<std::string_view>(L, 1);
  const bool rawLastStep = lua_toboolean(L, 2) && path.find('.') != std::string_view::npos;
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  for (bool isLast = false; !isLast;) {
    if (!lua_istable(L, -1)) return 0;
    const size_t dot = path.find('.');
    isLast = dot == std::string_view::npos;
    lua::PushText(L, path.substr(0, dot));
    isLast&& rawLastStep ? lua_rawget(L, -2) : lua_gettable(L, -2);
    lua_remove(L, -2);
    path.remove_prefix(isLast ? 0 : dot + 1);
  }
  return 1;
}

// An error outside of every protected call leaves the machine unusable; LuaJIT ends the process after this.
int Panic(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  std::fprintf(stderr, "unprotected Lua error: %s\n", message ? message : "(not a text)");
  return 0;
}

[[noreturn]] void ThrowTop(lua_State* L) {
  const std::string message = lua_isstring(L, -1) ? lua_tostring(L, -1) : "unknown Lua error";
  lua_pop(L, 1);
  throw LuaError(message);
}

int AppendChunk(lua_State*, const void* bytes, size_t size, void* chunk) {
  static_cast<std::string*>(chunk)->append(static_cast<const char*>(bytes), size);
  return 0;
}

// Parsing the base script would cost a new state more than running it, so it is compiled once, in the first
// state, and every state loads the same bytecode.
std::string_view CompiledBase(lua_State* L) {
  static const std::string compiled = [L] {
    if (luaL_loadbuffer(L, kBaseScript.data(), kBaseScript.size(), "=base.lua") != 0) ThrowTop(L);
    std::string chunk;
    lua_dump(L, &AppendChunk, &chunk);
    lua_pop(L, 1);
    return chunk;
  }();
  return compiled;
}

// A host function finds its description through its upvalues, so a script may change those of Lua functions
// only.
int SetUpvalue(lua_State* L) {
  if (lua_iscfunction(L, 1)) return luaL_argerror(L, 1, "cannot change the upvalues of a host function");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

void GuardHostUpvalues(lua_State* L) {
  lua_getglobal(L, "debug");
  lua_getfield(L, -1, "setupvalue");
  lua_pushcclosure(L, &SetUpvalue, 1);
  lua_setfield(L, -2, "setupvalue");
  lua_pop(L, 1);
}

// A LuaJIT whose references are 32 bits wide takes no allocator but its own.
lua_State* NewState(LuaHeap& heap) {
  if (lua_State* L = lua_newstate(&LuaHeap::Allocate, &heap)) return L;
  return luaL_newstate();
}

}  // namespace

void lua::PushFromBase(lua_State* L, std::string_view name) {
  PushRegistered(L, &baseKey);
  PushRawField(L, -1, name);
  lua_remove(L, -2);
}

LuaState::LuaState() : _main(NewState(_heap)) {
  static uintptr_t lastSerial = 0;
  _serial = ++lastSerial;
  if (!_main) throw Error("not enough memory for a Lua state");
  lua_atpanic(_main, &Panic);
}

LuaState::~LuaState() {
  _heap.BeginClosing();
  lua_close(_main);
}

std::shared_ptr<LuaState> LuaState::Create() {
  const std::shared_ptr<LuaState> state(new LuaState());
  lua_State* L = state->_main;
  // Nothing made here is garbage.
  lua_gc(L, LUA_GCSTOP, 0);
  luaL_openlibs(L);
  GuardHostUpvalues(L);
  lua::slots::Check(L);
  lua::PushBoxedAddress(L, state.get());
  lua::Register(L, &stateKey);
  lua_pushcfunction(L, &AddTraceback);
  lua::Register(L, &tracebackKey);
  lua::OpenUserdata(L);

  const std::string_view base = CompiledBase(L);
  if (luaL_loadbuffer(L, base.data(), base.size(), "=base.lua") != 0) ThrowTop(L);
  lua_pushcfunction(L, &LuaReference::Bind);
  state->CallUncounted(1, 1);
  lua::Register(L, &baseKey);

  lua::OpenClasses(L);
  lua_gc(L, LUA_GCRESTART, -1);
  return state;
}

LuaState& LuaState::Of(lua_State* L) {
  lua::PushRegistered(L, &stateKey);
  auto* state = static_cast<LuaState*>(lua::BoxedAddressAt(L, -1));
  lua_pop(L, 1);
  return *state;
}

void LuaState::Run(std::string_view source, std::string_view chunkName) { Run(source, chunkName, "t"); }

void LuaState::RunScript(std::string_view chunk, std::string_view chunkName) { Run(chunk, chunkName, "bt"); }

void LuaState::Run(std::string_view chunk, std::string_view chunkName, const char* mode) {
  const auto keep = shared_from_this();
  Reserve(1);
  if (luaL_loadbufferx(_main, chunk.data(), chunk.size(), std::string(chunkName).c_str(), mode) != 0)
    ThrowTop(_main);
  ProtectedCall(0, 0);
}

LuaFunction LuaState::FindFunction(std::string_view path) {
  return Unpack<LuaFunction>(Find(path, TypeOf<LuaFunction>()));
}

LuaTable LuaState::FindTable(std::string_view path) {
  return Unpack<LuaTable>(Find(path, TypeOf<LuaTable>()));
}

Value LuaState::Find(std::string_view path, const Type& type) {
  const auto keep = shared_from_this();
  const lua::StackGuard guard(_main);
  Reserve(3);
  lua_pushcfunction(_main, &FollowPath);
  lua::PushText(_main, path);
  lua_pushboolean(_main, type.shape == Shape::Function);
  CallUncounted(2, 1);
  return lua::Matches(_main, -1, type) ? lua::ReadOwned(_main, -1, type) : Value();
}

void LuaState::Reserve(int count) {
  if (!lua_checkstack(_main, count + LUA_MINSTACK)) throw LuaError("stack overflow");
}

void LuaState::CountEntry() {
  ++LuaCounters::PCallCount;
  if (++LuaCounters::PCallCountPerFrame <= LuaCounters::MAX_PCALL_PER_FRAME) return;
  if (LuaCounters::onLimit) LuaCounters::onLimit();
  throw Error("max pcall");
}

void LuaState::ProtectedCall(int argumentCount, int resultCount) {
  try {
    CountEntry();
  } catch (const Error&) {
    lua_pop(_main, argumentCount + 1);
    throw;
  }
  CallUncounted(argumentCount, resultCount);
}

void LuaState::CallUncounted(int argumentCount, int resultCount) {
  if (_depth >= kMaxDepth) {
    lua_pop(_main, argumentCount + 1);
    throw LuaError("C stack overflow: calls between the host and scripts nest too deeply");
  }
  const auto keep = shared_from_this();
  ++_depth;
  const ScopeExit leave([this] { --_depth; });

  const int handler = lua_gettop(_main) - argumentCount;
  lua::PushRegistered(_main, &tracebackKey);
  lua_insert(_main, handler);
  lua_State* const thread = CallingThread();
  if (thread == _main) {
    const int status = lua_pcall(_main, argumentCount, resultCount, handler);
    lua_remove(_main, handler);
    if (status != 0) ThrowTop(_main);
    return;
  }

  // LuaJIT takes the thread of the last call into the machine for the running one, so a call made from a
  // coroutine must run on that coroutine: on the main thread it would leave the machine on the wrong stack.
  if (!lua_checkstack(thread, argumentCount + 2 + LUA_MINSTACK)) {
    lua_pop(_main, argumentCount + 2);
    throw LuaError("stack overflow");
  }
  const int base = lua_gettop(thread);
  lua_xmove(_main, thread, argumentCount + 2);
  const int status = lua_pcall(thread, argumentCount, resultCount, base + 1);
  const int results = lua_gettop(thread) - base - 1;
  if (!lua_checkstack(_main, results + LUA_MINSTACK)) {
    lua_settop(thread, base);
    throw LuaError("stack overflow");
  }
  lua_xmove(thread, _main, results);
  lua_settop(thread, base);
  if (status != 0) ThrowTop(_main);
}

// The coroutine whose call of a host function led here, when it belongs to this machine.
lua_State* LuaState::CallingThread() const {
  lua_State* const thread = lua::RunningThread();
  if (!thread || thread == _main || !lua_checkstack(thread, LUA_MINSTACK)) return _main;
  lua::PushRegistered(thread, &stateKey);
  const bool isOurs = lua::BoxedAddressAt(thread, -1) == static_cast<const void*>(this);
  lua_pop(thread, 1);
  return isOurs ? thread : _main;
}

}  // namespace lantern
