/*
 * Makes LuaSocketClient available to scripts. Most members go through the reflected description,
 * but Send and Recv are raw Lua functions, because the client works on the script's buffer by its
 * stack index. Both check their arguments in ReadDataCall before they touch the client's queues.
 */
#include "core/logger.h"
#include "engine/reflect/describe.h"
#include "platform/socket/lua_socket_client.h"
#include "script/byte_buffer.h"
#include "script/lua_stack.h"

namespace lantern {
namespace {

constexpr int kBufferIndex = 2;

// Null, after an error line, when the call's second value is no byte buffer.
LuaSocketClient* ReadDataCall(lua_State* L, std::string_view direction) {
  // The client is value 1 and the buffer value 2, so exactly two are accepted.
  if (lua_gettop(L) != kBufferIndex)
    throw Error("no overload for method takes '{}' arguments", lua_gettop(L));
  LuaSocketClient& client = Require(lua::Read<LuaSocketClient*>(L, 1));
  // A wrong second value is only logged, and the call then returns nothing to the script.
  if (lua_isuserdata(L, kBufferIndex) && lua::Matches(L, kBufferIndex, TypeOf<ByteBuffer*>())) return &client;
  Logger::Error("LuaSocket ", direction, " data with error arg type");
  return nullptr;
}

int Send(lua_State* L) {
  if (LuaSocketClient* client = ReadDataCall(L, "send")) client->Send(L, kBufferIndex);
  return 0;
}

int Recv(lua_State* L) {
  LuaSocketClient* client = ReadDataCall(L, "recv");
  if (!client) return 0;
  switch (client->Recv(L, kBufferIndex)) {
    case LuaSocketClient::Received::Nothing: return 0;
    // An empty body gives one nil, an empty queue no value at all; the number of results tells
    // them apart.
    case LuaSocketClient::Received::EmptyBody: lua_pushnil(L); break;
    case LuaSocketClient::Received::Body: lua_pushboolean(L, true); break;
  }
  return 1;
}

// Scripts set the token but cannot read it back.
std::optional<std::string> HideToken(LuaSocketClient&) { return std::nullopt; }

const lua::RawFunction kSend(KindOf<LuaSocketClient>(), "Send", &Send);
const lua::RawFunction kRecv(KindOf<LuaSocketClient>(), "Recv", &Recv);

}  // namespace

// Scripts write host and port straight into the fields, so a change takes effect at the next
// Connect without arguments.
const Kind& LuaSocketClient::kKind =
    Describe<LuaSocketClient>("LuaSocketClient")
        .Exported()
        .Constructor<std::optional<std::string>>()
        .Method("Connect", Overload<void()>(&LuaSocketClient::Connect))
        .Method("Connect", Overload<void(std::optional<std::string>, int)>(&LuaSocketClient::Connect))
        .Method("Close", &LuaSocketClient::Close)
        .Method("Dispose", &LuaSocketClient::Dispose)
        .ReadOnly("State", &LuaSocketClient::GetState)
        .ReadOnly("StateInt", &LuaSocketClient::GetState)
        .ReadOnly("connected", &LuaSocketClient::IsConnected)
        .Derived("EncryptToken", &HideToken, &LuaSocketClient::SetEncryptToken)
        .Variable("id", &LuaSocketClient::_id)
        .Variable("host", &LuaSocketClient::_host)
        .Variable("port", &LuaSocketClient::_port);

}  // namespace lantern
