// The native modules that every script may use.
#pragma once

struct lua_State;

namespace lantern {

// Opens `pb`, `struct`, `lpeg` and `cjson`, in that order. Each becomes a global and answers `require`. The
// standard libraries must be open. The stack is left as it was.
void OpenLuaModules(lua_State* L);

}  // namespace lantern
