/*
 * Opens each native module in a protected call, so that a Lua error in one comes back as a status
 * and leaves here as an Error.
 */
#include "script/lua_modules.h"

#include "script/lua_stack.h"
#include "script/modules/lpeg_limits.h"
#include "script/modules/pb.h"
#include "script/modules/struct.h"

// Their packages install no usable header.
extern "C" int luaopen_lpeg(lua_State* L);
extern "C" int luaopen_cjson(lua_State* L);

namespace lantern {
namespace {

int OpenLpeg(lua_State* L) {
  luaopen_lpeg(L);
  LimitLpeg(L);
  return 1;
}

}  // namespace

void OpenLuaModules(lua_State* L) {
  constexpr luaL_Reg kModules[] = {
      {"pb", &OpenPb}, {"struct", &OpenStruct}, {"lpeg", &OpenLpeg}, {"cjson", &luaopen_cjson}};

  const lua::StackGuard guard(L);
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  for (const auto& [name, open] : kModules) {
    lua_pushcfunction(L, open);
    if (lua_pcall(L, 0, 1, 0) != 0)
      throw Error("cannot open the Lua module {}: {}", name, lua_tostring(L, -1));
    // Setting the global and setting the `_LOADED` entry, where `require` looks first, each pop
    // one copy.
    lua_pushvalue(L, -1);
    lua_setglobal(L, name);
    lua_setfield(L, -2, name);
  }
}

}  // namespace lantern
