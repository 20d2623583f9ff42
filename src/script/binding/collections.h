// How scripts use the host's lists and maps.
#pragma once

#include "script/lua_stack.h"

namespace lantern::lua {

void PushCollectionMetatable(lua_State* L, Shape shape);

}  // namespace lantern::lua
