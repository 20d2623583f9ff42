#include "core/lua_manager.h"

#include <lua.hpp>

#include "core/logger.h"
#include "engine/base/scope_exit.h"
#include "engine/host/application.h"
#include "engine/host/screen.h"
#include "script/lua_modules.h"
#include "script/lua_state.h"
#include "script/lua_tasklet.h"
#include "script/script_reader.h"

namespace lantern {
namespace {

constexpr std::string_view kBootScript = "lua/GameApp.lua";

// The folders below the writable data directory in which loose scripts are looked for.
struct LuaConst {
  static std::string luaResDir() { return QZE::RootPath() + "android/lua/"; }
  // For the modules of a remote debugger.
  static std::string zbsDir() { return QZE::RootPath() + "lua/mobdebug/"; }
};

// A step may run the scripts' finalizers, so it needs a protected call like any other entry.
int Collect(lua_State* L) {
  lua_pushboolean(L, lua_gc(L, static_cast<int>(lua_tointeger(L, 1)), static_cast<int>(lua_tointeger(L, 2))));
  return 1;
}

bool RunCollector(const LuaState& state, int request, int size) {
  lua_State* L = state.Raw();
  lua_pushcfunction(L, &Collect);
  lua_pushinteger(L, request);
  lua_pushinteger(L, size);
  const bool failed = lua_pcall(L, 2, 1, 0) != 0;
  if (failed) Logger::Error("lua gc: ", lua_isstring(L, -1) ? lua_tostring(L, -1) : "error in a finalizer");
  const bool finished = !failed && lua_toboolean(L, -1);
  lua_pop(L, 1);
  return finished;
}

}  // namespace

bool LuaManager::Init() {
  LuaCounters::onLimit = [] { Logger::Error("max pcall!", Logger::GetShortStackTrace()); };

  const auto state = _luaState = LuaState::Create();
  const ScriptReader reader({LuaConst::luaResDir(), LuaConst::zbsDir()});
  reader.Install(*state);
  QZE::ConfigScript(state->Raw());
  OpenLuaModules(state->Raw());
  OpenTaskletLibrary(state->Raw());

  reader.DoFile(*state, kBootScript);
  CallGlobalFunction("LoadScriptFileList");
  return true;
}

void LuaManager::AfterInit() {
  CallGlobalFunction("GameAppInit", Screen::GetWidth(), Screen::GetHeight(), Application::kPlatform);
}

void LuaManager::UnInit() {
  const ScopeExit close([this] { _luaState.reset(); });
  CallGlobalFunction("GameAppUnInit");
}

std::shared_ptr<LuaState> LuaManager::GetState() const {
  if (!_luaState) throw Error("this LuaManager has no Lua state");
  return _luaState;
}

void LuaManager::LoadString(std::string_view chunk, std::string_view chunkName) {
  GetState()->Run(chunk, chunkName);
}

LuaTable LuaManager::GetTable(std::string_view tableName) {
  LuaTable table = GetState()->FindTable(tableName);
  if (!table) EngineLog::Warning(fmt::format("Lua table {} not exists", tableName));
  return table;
}

LuaFunction LuaManager::GetFunction(std::string_view functionName) {
  LuaFunction function = GetState()->FindFunction(functionName);
  if (!function) EngineLog::Message(fmt::format("Lua function {} not exists", functionName));
  return function;
}

LuaFunction LuaManager::FindTableFunction(std::string_view tableName, std::string_view funcName) {
  if (const LuaTable table = GetTable(tableName)) return table.FindFunction(funcName);
  Logger::Error("CallTableFunction error, table:", tableName, " == null");
  return nullptr;
}

bool LuaManager::StepGC(float step) {
  const auto state = GetState();
  const auto kilobytes = static_cast<float>(lua_gc(state->Raw(), LUA_GCCOUNT, 0));
  return RunCollector(*state, LUA_GCSTEP, Saturate(Clamp(step, 0.1f, 0.8f) * kilobytes));
}

void LuaManager::GC() { RunCollector(*GetState(), LUA_GCCOLLECT, 0); }

}  // namespace lantern
