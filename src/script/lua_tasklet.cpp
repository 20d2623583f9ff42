/*
 * Drives a Lua function as a host Tasklet. Each step resumes the function's coroutine until it
 * yields or ends, and the host then awaits the pause that the step left behind. The wait functions
 * await nothing themselves: they record a pause in the running LuaThread and yield, and Drive
 * reads it once Step has returned.
 */
#include "script/lua_tasklet.h"

#include "engine/base/scope_exit.h"
#include "engine/reflect/describe.h"
#include "script/lua_stack.h"

namespace lantern {
namespace {

// A routine runs its first step inside the call that starts it, on the C stack.
constexpr int kMaxNesting = 100;

// A wait of one frame, unless the script asks for another.
struct Pause {
  int frames = 1;
  std::optional<float> seconds;
};

// Keeps a coroutine from being collected for as long as its state is open.
class LuaThread {
 public:
  // lua_newthread leaves the coroutine on the stack and luaL_ref pops it, so the members must
  // initialise in this order, and a negative functionIndex still names the function afterwards.
  LuaThread(lua_State* L, int functionIndex)
      : _state(LuaState::Of(L).weak_from_this()),
        _thread(lua_newthread(L)),
        _reference(luaL_ref(L, LUA_REGISTRYINDEX)) {
    lua_pushvalue(L, functionIndex);
    lua_xmove(L, _thread, 1);
  }
  LuaThread(const LuaThread&) = delete;
  LuaThread& operator=(const LuaThread&) = delete;
  ~LuaThread() {
    if (const auto state = _state.lock()) luaL_unref(state->Raw(), LUA_REGISTRYINDEX, _reference);
  }

  // Runs to the next wait. False when the routine is over.
  bool Step();
  const Pause& GetPause() const { return _pause; }

  static int Yield(lua_State* L, Pause pause) {
    // A coroutine that the script makes inside its routine has another L, and its yield would
    // reach the script's own resume instead of Step.
    if (!_running || _running->_thread != L) {
      return luaL_error(L, "Tasklet waits work only in the function given to GameApp.CreateTasklet");
    }
    _running->_pause = pause;
    return lua_yield(L, 0);
  }

 private:
  [[noreturn]] void ThrowFailure(lua_State* main) const;

  static inline LuaThread* _running = nullptr;
  static inline int _nesting = 0;

  std::weak_ptr<LuaState> _state;
  lua_State* _thread;
  int _reference;
  Pause _pause;
  bool _started = false;
};

bool LuaThread::Step() {
  // A fresh coroutine and a finished one both have status 0, so _started tells them apart.
  const auto state = _state.lock();
  // A script can resume the coroutine itself, and so bring it to its end.
  if (!state || (std::exchange(_started, true) && lua_status(_thread) != LUA_YIELD)) return false;
  if (_nesting >= kMaxNesting) throw Error("tasklets are nested too deeply");
  LuaState::CountEntry();

  ++_nesting;
  // A step may start another routine, whose own step runs inside this one, so the outer thread
  // comes back even when the step throws.
  const ScopeExit restore([outer = std::exchange(_running, this)] {
    _running = outer;
    --_nesting;
  });
  // A plain coroutine.yield() records nothing and so waits one frame, whatever the wait before it
  // was.
  _pause = {};
  const int status = lua_resume(_thread, 0);
  if (status != 0 && status != LUA_YIELD) ThrowFailure(state->Raw());
  lua_settop(_thread, 0);
  return status == LUA_YIELD;
}

void LuaThread::ThrowFailure(lua_State* main) const {
  // A failed coroutine keeps its stack, so the traceback can still be read from it.
  const lua::StackGuard guard(main);
  const char* message = lua_tostring(_thread, -1);
  luaL_traceback(main, _thread, message ? message : "the error value is not a text", 0);
  throw LuaError(lua_tostring(main, -1));
}

Tasklet Drive(std::shared_ptr<LuaThread> thread) {
  while (thread->Step()) {
    const Pause pause = thread->GetPause();
    if (pause.seconds) {
      co_await Seconds(*pause.seconds);
    } else {
      for (int i = 0; i < pause.frames; ++i) co_await NextFrame();
    }
  }
}

int WaitFrames(lua_State* L) {
  ++LuaCounters::LCallCount;
  // WaitFrames(3) awaits three frames, while 0 or less still waits one.
  return LuaThread::Yield(L, {.frames = std::max(1, Saturate(luaL_optnumber(L, 1, 1)))});
}

int WaitSeconds(lua_State* L) {
  ++LuaCounters::LCallCount;
  return LuaThread::Yield(L, {.seconds = static_cast<float>(luaL_checknumber(L, 1))});
}

const Kind& kHostRoutineKind = Describe<HostRoutine>("HostRoutine");

Tasklet TakeRoutine(HostRoutine& routine) {
  if (!routine.unstarted) throw Error("this routine has been started already");
  Tasklet taken = std::move(*routine.unstarted);
  // Moving out of an optional leaves it engaged, so without the reset a second start would pass
  // the check above.
  routine.unstarted.reset();
  return taken;
}

}  // namespace

void OpenTaskletLibrary(lua_State* L) {
  static constexpr luaL_Reg kFunctions[] = {{"WaitFrames", &WaitFrames}, {"Wait", &WaitSeconds}, {}};
  const lua::StackGuard guard(L);
  luaL_register(L, "Tasklet", kFunctions);
}

Tasklet MakeLuaTasklet(lua_State* L, int index) {
  if (lua_isuserdata(L, index)) return TakeRoutine(Require(lua::Read<HostRoutine*>(L, index)));
  if (!lua_isfunction(L, index)) throw Error("a tasklet needs a function, not a {}", luaL_typename(L, index));
  return Drive(std::make_shared<LuaThread>(L, index));
}

}  // namespace lantern
