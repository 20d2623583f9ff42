/*
 * Connects QZE to Lua with a `print` that writes to both the log and standard output, a runner for
 * scripts from the packs, and copies of bytes into and out of ByteBuffer arguments.
 */
#include <algorithm>
#include <cstdio>

#include "script/byte_buffer.h"
#include "script/lua_stack.h"
#include "script/qze.h"

namespace lantern {
namespace {

// Its upvalue is `tostring`. The line is built on the Lua stack, since a __tostring may raise.
int Print(lua_State* L) {
  // Taken before the buffer starts, as the buffer may keep pieces of the line on the stack above
  // the arguments.
  const int count = lua_gettop(L);
  luaL_Buffer buffer;
  luaL_buffinit(L, &buffer);
  for (int i = 1; i <= count; ++i) {
    if (i > 1) luaL_addchar(&buffer, '\t');
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    if (!lua_isstring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
    luaL_addvalue(&buffer);
  }
  luaL_addchar(&buffer, '\n');
  luaL_pushresult(&buffer);

  size_t length = 0;
  const char* line = lua_tolstring(L, -1, &length);
  // The newline makes the length at least 1, so a bare print() logs an empty line.
  QZE::Log(LogLevelType::Info, {line, length - 1});
  std::fwrite(line, 1, length, stdout);
  std::fflush(stdout);
  return 0;
}

}  // namespace

void QZE::ConfigScript(lua_State* L) {
  // Binds the `tostring` of this moment, so the global must exist already, and replacing it later
  // does not change `print`.
  lua_getglobal(L, "tostring");
  lua_pushcclosure(L, &Print, 1);
  lua_setglobal(L, "print");
}

bool QZE::LoadScriptFile(lua_State* L, std::string_view path) {
  const std::optional<std::string> source = LoadFile(path);
  if (source) LuaState::Of(L).RunScript(*source, path);
  return source.has_value();
}

void QZE::SetByteBuffer(lua_State* L, int index, std::string_view bytes) {
  Require(lua::Read<ByteBuffer*>(L, index)).Set(bytes);
}

int QZE::GetByteBuffer(lua_State* L, int index, std::span<char> destination) {
  const std::string& bytes = Require(lua::Read<ByteBuffer*>(L, index)).Get();
  // Checked before copying, so on -1 the destination is untouched.
  if (bytes.size() > destination.size()) return -1;
  std::ranges::copy(bytes, destination.begin());
  return static_cast<int>(bytes.size());
}

}  // namespace lantern
