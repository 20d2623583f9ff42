// Bounds on what LPeg is asked to build, put in front of the module's own functions.
#pragma once

struct lua_State;

namespace lantern {

// Takes the module's table on the top of the stack and leaves it there, its pattern builders and the
// patterns' operators now refusing counts and grammars that the library cannot build safely.
void LimitLpeg(lua_State* L);

}  // namespace lantern
