// Vectors, rotations, colours and rectangles, which are plain tables in Lua (see base.lua).
#pragma once

#include <optional>

#include "script/lua_stack.h"

namespace lantern::lua {

std::string_view VectorName(Shape shape);
void PushVector(lua_State* L, const Value& vector);
// A table may leave out z and w of a vector and the alpha of a colour, unless it must fit exactly.
std::optional<Value> ReadVector(lua_State* L, int index, Shape shape, bool exactly);
// Whether a table has the fields of any of these rather than those of a list.
bool LooksLikeVector(lua_State* L, int index);

}  // namespace lantern::lua
