// Class tables and instance metatables, made from the descriptions of kinds.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

// Gives every exported kind its class table.
void OpenClasses(lua_State* L);
// Instances do not go through the class table, so scripts may change or replace that.
void PushInstanceMetatable(lua_State* L, const Kind& kind);

}  // namespace lantern::lua
