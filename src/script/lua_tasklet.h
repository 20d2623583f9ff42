// Frame-stepped routines written in Lua, which wait with `Tasklet.WaitFrames(n)` and `Tasklet.Wait(seconds)`.
#pragma once

#include "engine/tasklet/tasklet.h"

struct lua_State;

namespace lantern {

// Gives a state the table `Tasklet`.
void OpenTaskletLibrary(lua_State* L);

// A routine that runs the function at that stack index as a coroutine. It ends quietly once its state has
// closed. Throws when the value is no function.
Tasklet MakeLuaTasklet(lua_State* L, int index);

}  // namespace lantern
