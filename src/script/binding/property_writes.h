// An instance's property written from Lua, `group.alpha = value`: the write finds its setter in one step and
// calls it, without a Lua function between.
#pragma once

#include <span>

#include "script/binding/overloads.h"

namespace lantern::lua {

// Replaces the table of the kind's getters on top, which a refused write reads, with the __newindex of its
// instances. The setters must outlive the state.
void PushPropertyWrites(lua_State* L, const Kind& kind, std::span<const Overloads> setters);

}  // namespace lantern::lua
