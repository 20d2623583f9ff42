// Frame-stepped routines written in Lua, which wait with `Tasklet.WaitFrames(n)` and `Tasklet.Wait(seconds)`.
#pragma once

#include <optional>

#include "engine/tasklet/tasklet.h"

struct lua_State;

namespace lantern {

// A routine of the host that a script may start, once, in place of a function of its own.
struct HostRoutine {
  explicit HostRoutine(Tasklet routine) : unstarted(std::move(routine)) {}
  std::optional<Tasklet> unstarted;
};

// Gives a state the table `Tasklet`.
void OpenTaskletLibrary(lua_State* L);

// A routine that runs the function at that stack index as a coroutine. It ends quietly once its state has
// closed. Throws when the value is neither a function nor a HostRoutine.
Tasklet MakeLuaTasklet(lua_State* L, int index);

}  // namespace lantern
