// The scripts' link to the game server. It raises its events in their table SocketManager.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/socket/connection.h"
#include "script/lua_function.h"

struct lua_State;

namespace lantern {

enum class SocketState { none, connected, disconnected, connecting, connectFailed, close, dispose };

// A client with a connection stays alive, even when no script holds it. Main thread only.
class LuaSocketClient : public std::enable_shared_from_this<LuaSocketClient> {
 public:
  // Throws when there is no table SocketManager.
  explicit LuaSocketClient(std::optional<std::string> id);

  // Closes first. The outcome is an event, except when the host has no address.
  void Connect();
  void Connect(std::optional<std::string> host, int port);
  // These two raise no event. What was received can still be read.
  void Close();
  void Dispose();
  // Ends every connection, for the application's teardown.
  static void DisposeAll();

  // Both take the script's ByteBuffer at an index of its stack.
  void Send(lua_State* L, int bufferIndex);
  enum class Received { Nothing, EmptyBody, Body };
  Received Recv(lua_State* L, int bufferIndex);

  SocketState GetState() const { return _state; }
  bool IsConnected();
  void SetEncryptToken(std::optional<std::string> token);

 private:
  static const Kind& kKind;

  void SetSocketState(SocketState socketState);
  bool CanSend();
  void StartPoll();
  // Runs at every logic step while there is a connection, and turns its status into events.
  void HandleMessage();
  void OnDisconnect(std::string_view reason);
  void DropConnection();

  std::optional<std::string> _id;
  std::optional<std::string> _host;
  int _port = 0;
  SocketState _state = SocketState::none;
  unsigned _closeCount = 0;
  std::optional<int> _connectFrame;  // until the script has seen that the connect is complete

  Mailbox _mailbox;
  std::unique_ptr<Connection> _connection;

  LuaTable _luaTable;
  LuaFunction _luaOnConnect;
  LuaFunction _luaOnDisconnect;
  LuaFunction _luaOnConnectFailed;
  LuaFunction _luaOnConnecting;
};

}  // namespace lantern
