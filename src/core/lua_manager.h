// Owns the Lua state, and calls the scripts' functions by name.
#pragma once

#include <memory>
#include <string_view>

#include "core/manager.h"
#include "script/lua_function.h"

namespace lantern {

class LuaState;

// Without a state, before Init and after UnInit, the operations throw. A script's error reaches the caller.
class LuaManager final : public IManager, public std::enable_shared_from_this<LuaManager> {
 public:
  // Starts the state and runs the boot script.
  bool Init() override;
  // Calls GameAppInit, once every manager exists.
  void AfterInit();
  // Calls GameAppUnInit, and closes the state even when that raises.
  void UnInit() override;
  void Update() override {}
  std::string GetName() const override { return "LuaManager"; }

  void LoadString(std::string_view chunk, std::string_view chunkName);
  // By a global's name or a dotted path. What is missing is noted in the engine's log and comes back null.
  LuaTable GetTable(std::string_view tableName);
  LuaFunction GetFunction(std::string_view functionName);

  // A missing function is skipped and gives the default result. Table functions get no self.
  template <class Result, class... Args>
  Result InvokeGlobalFunction(std::string_view funcName, Args&&... args) {
    const LuaFunction function = GetFunction(funcName);
    return function ? function.Call<Result>(std::forward<Args>(args)...) : Result();
  }
  template <class Result, class... Args>
  Result InvokeTableFunction(std::string_view tableName, std::string_view funcName, Args&&... args) {
    const LuaFunction function = FindTableFunction(tableName, funcName);
    return function ? function.Call<Result>(std::forward<Args>(args)...) : Result();
  }
  template <class... Args>
  void CallGlobalFunction(std::string_view funcName, Args&&... args) {
    InvokeGlobalFunction<void>(funcName, std::forward<Args>(args)...);
  }
  template <class... Args>
  void CallTableFunction(std::string_view tableName, std::string_view funcName, Args&&... args) {
    InvokeTableFunction<void>(tableName, funcName, std::forward<Args>(args)...);
  }

  // One incremental step, sized to that share of the heap. True when it finished a cycle.
  bool StepGC(float step);
  void GC();

  std::shared_ptr<LuaState> GetState() const;

 private:
  // Logs an error when the table is missing.
  LuaFunction FindTableFunction(std::string_view tableName, std::string_view funcName);

  std::shared_ptr<LuaState> _luaState;
};

}  // namespace lantern
