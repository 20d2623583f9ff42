// The Lua module `struct`, which packs values into binary records and back.
#pragma once

struct lua_State;

namespace lantern {

// Pushes the module's table.
int OpenStruct(lua_State* L);

}  // namespace lantern
