#include "script/modules/lpeg_limits.h"

#include <cmath>
#include <initializer_list>

#include <lua.hpp>

namespace lantern {
namespace {

// LPeg turns the number n into a tree of 2n nodes and `p ^ n` into one of (size + 1) (n + 1) nodes, in int
// arithmetic and by recursion: a large count overflows and writes past the tree, and a grammar that holds
// itself recurses until the stack is gone. Real patterns stay far below these.
constexpr lua_Number kMaxCount = 1 << 16;
constexpr size_t kMaxRepetitionNodes = size_t{1} << 24;
constexpr int kMaxGrammarDepth = 32;
constexpr size_t kBytesPerNode = 8;

// `seen` maps each table met so far to true while it is being walked and to false once it is done, so that a
// table that holds itself is refused and one that is reached again is walked once.
void CheckPattern(lua_State* L, int index, int depth, int seen) {
  switch (lua_type(L, index)) {
    case LUA_TNUMBER: {
      const lua_Number count = lua_tonumber(L, index);
      if (!(std::fabs(count) <= kMaxCount)) luaL_error(L, "lpeg: the count %f is out of range", count);
      break;
    }
    case LUA_TTABLE: {
      if (depth >= kMaxGrammarDepth) luaL_error(L, "lpeg: the grammar nests too deep");
      luaL_checkstack(L, 4, "lpeg grammar");
      lua_pushvalue(L, index);
      lua_rawget(L, seen);
      const int state = lua_type(L, -1) == LUA_TBOOLEAN ? lua_toboolean(L, -1) : -1;
      lua_pop(L, 1);
      if (state == 1) luaL_error(L, "lpeg: the grammar holds itself");
      if (state == 0) break;
      lua_pushvalue(L, index);
      lua_pushboolean(L, 1);
      lua_rawset(L, seen);
      lua_pushnil(L);
      while (lua_next(L, index) != 0) {
        CheckPattern(L, lua_gettop(L), depth + 1, seen);
        lua_pop(L, 1);
      }
      lua_pushvalue(L, index);
      lua_pushboolean(L, 0);
      lua_rawset(L, seen);
      break;
    }
  }
}

void CheckPattern(lua_State* L, int index) {
  lua_newtable(L);
  CheckPattern(L, index, 0, lua_gettop(L));
  lua_pop(L, 1);
}

// Upvalue 1 is LPeg's own function; upvalues 2 on are the positions of the arguments that become patterns.
int CheckedCall(lua_State* L) {
  for (int upvalue = 2; lua_type(L, lua_upvalueindex(upvalue)) == LUA_TNUMBER; ++upvalue) {
    const int position = static_cast<int>(lua_tointeger(L, lua_upvalueindex(upvalue)));
    if (position <= lua_gettop(L)) CheckPattern(L, position);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
  return lua_gettop(L);
}

// `p ^ n`: upvalue 1 is LPeg's operator, upvalue 2 the checked `lpeg.P`.
int CheckedRepetition(lua_State* L) {
  lua_settop(L, 2);
  const lua_Number count = luaL_checknumber(L, 2);
  if (!(std::fabs(count) <= kMaxCount)) luaL_error(L, "lpeg: the count %f is out of range", count);
  lua_pushvalue(L, lua_upvalueindex(2));
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  const size_t nodes = lua_objlen(L, -1) / kBytesPerNode + 1;
  if (nodes * (static_cast<size_t>(std::fabs(count)) + 1) > kMaxRepetitionNodes)
    luaL_error(L, "lpeg: the repetition is too large");
  lua_replace(L, 1);
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, 2, 1);
  return 1;
}

// Replaces table[name] with a checked call that looks at the given argument positions.
void Wrap(lua_State* L, int table, const char* name, std::initializer_list<int> patterns) {
  lua_getfield(L, table, name);
  if (!lua_isfunction(L, -1)) {
    lua_pop(L, 1);
    return;
  }
  for (const int position : patterns) lua_pushinteger(L, position);
  lua_pushcclosure(L, &CheckedCall, 1 + static_cast<int>(patterns.size()));
  lua_setfield(L, table, name);
}

}  // namespace

void LimitLpeg(lua_State* L) {
  const int module = lua_gettop(L);
  for (const char* name : {"P", "B", "C", "Cs", "Ct", "Cg", "Cmt", "Cf", "match", "ptree", "pcode"})
    Wrap(L, module, name, {1});

  lua_getfield(L, module, "P");
  lua_pushboolean(L, 1);
  lua_call(L, 1, 1);
  if (!lua_getmetatable(L, -1)) luaL_error(L, "lpeg: patterns have no metatable");
  const int meta = lua_gettop(L);
  for (const char* name : {"__add", "__sub", "__mul"}) Wrap(L, meta, name, {1, 2});
  for (const char* name : {"__div", "__len", "__unm"}) Wrap(L, meta, name, {1});
  lua_getfield(L, meta, "__pow");
  lua_getfield(L, module, "P");
  lua_pushcclosure(L, &CheckedRepetition, 2);
  lua_setfield(L, meta, "__pow");
  lua_settop(L, module);
}

}  // namespace lantern
