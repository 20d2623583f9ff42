// One Lua virtual machine, with the engine's values and every exported class in it.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "script/lua_function.h"
#include "script/lua_heap.h"

struct lua_State;

namespace lantern {

// Counts the crossings between host and scripts. They outlive restarts. Main thread only.
struct LuaCounters {
  static constexpr int MAX_PCALL_PER_FRAME = 10000;

  static inline int PCallCount = 0;          // host into Lua
  static inline int PCallCountPerFrame = 0;  // the main loop zeroes it
  static inline int64_t LCallCount = 0;      // Lua into the host
  // Runs before a call over the limit fails with "max pcall".
  static inline std::function<void()> onLimit;
};

// Hold it in a shared_ptr. Every call into Lua holds it too, so dropping it from inside a script is safe.
class LuaState : public std::enable_shared_from_this<LuaState> {
 public:
  // Opens the standard libraries, runs the embedded base script and registers the exported classes.
  static std::shared_ptr<LuaState> Create();
  // The state that a Lua thread belongs to.
  static LuaState& Of(lua_State* L);
  ~LuaState();

  // The main thread of the machine.
  lua_State* Raw() const { return _main; }

  // Loads and runs a chunk of source. Throws LuaError.
  void Run(std::string_view source, std::string_view chunkName);
  // The same for a script file, which may be source or LuaJIT's bytecode, as a game may ship its scripts.
  void RunScript(std::string_view chunk, std::string_view chunkName);

  // By a global's name or a dotted path; null when there is none. The last step to a function is a raw read.
  LuaFunction FindFunction(std::string_view path);
  LuaTable FindTable(std::string_view path);

  // The counted, protected call that every entry into Lua goes through. The function and its arguments lie on
  // top of the main thread's stack and are replaced by the results. Throws LuaError, with them popped.
  void ProtectedCall(int argumentCount, int resultCount);
  // Counts an entry that is made another way, such as resuming a coroutine. Throws over the frame's limit.
  static void CountEntry();

  // How many functions and tables the host holds.
  size_t ReferenceCount() const { return _referenceCount; }

 private:
  friend class LuaReference;
  LuaState();

  // Makes room on the main stack for that many values and the work of converting them.
  void Reserve(int count);
  void Run(std::string_view chunk, std::string_view chunkName, const char* mode);
  void CallUncounted(int argumentCount, int resultCount);
  lua_State* CallingThread() const;
  Value Find(std::string_view path, const Type& type);

  // Outlives the machine, whose memory it holds.
  LuaHeap _heap;
  lua_State* _main;
  uintptr_t _serial;
  size_t _referenceCount = 0;
  int _depth = 0;
};

}  // namespace lantern
