/*
 * Gives scripts a client that owns at most one connection at a time and reports its progress
 * through handlers in a Lua table. Connect closes what was there, picks an address and starts a
 * Connection; from then on a frame loop polls the connection's status and turns it into state
 * changes, whose handlers run on the main thread. Send and Recv only move messages between the
 * script's buffer and the mailbox queues. Handlers may call back into the client, so the code that
 * raises events compares a close counter before and after.
 */
#include "platform/socket/lua_socket_client.h"

#include "core/logger.h"
#include "core/lua_manager.h"
#include "core/services.h"
#include "core/timer_manager.h"
#include "engine/base/clock.h"
#include "engine/base/frame.h"
#include "engine/text/unicode.h"
#include "script/qze.h"

namespace lantern {
namespace {

// Indexed by SocketState, so the order must follow the enum.
constexpr std::string_view kStateNames[] = {"none",          "connected", "disconnected", "connecting",
                                            "connectFailed", "close",     "dispose"};

// Holds exactly the clients that have a connection; these references keep them alive.
std::vector<std::shared_ptr<LuaSocketClient>> openClients;

const ShutdownHook kDisposeAll(&LuaSocketClient::DisposeAll);

// The boot script may connect before the timer service exists.
Tasklet WhenTimersExist(Callback<void()> action) {
  while (!Services::timerManager) co_await NextFrame();
  action();
}

}  // namespace

LuaSocketClient::LuaSocketClient(std::optional<std::string> id)
    : _id(std::move(id)), _luaTable(Require(Services::luaManager).GetTable("SocketManager")) {
  if (!_luaTable) throw Error("LuaSocketClient needs the table SocketManager");
  // The handlers are looked up once, here; a function put into the table later is not noticed.
  // SetSocketState skips one that is absent.
  _luaOnConnect = _luaTable.FindFunction("OnConnect");
  _luaOnDisconnect = _luaTable.FindFunction("OnDisconnect");
  _luaOnConnectFailed = _luaTable.FindFunction("OnConnectFailed");
  _luaOnConnecting = _luaTable.FindFunction("OnConnecting");
}

void LuaSocketClient::Connect(std::optional<std::string> host, int port) {
  _host = std::move(host);
  _port = port;
  Connect();
}

void LuaSocketClient::Connect() {
  if (_state == SocketState::dispose) return Logger::Error("skip connect in SocketState.dispose");
  // Close may drop the reference in openClients, which can be the last one.
  const auto self = shared_from_this();
  Close();
  if (!_host) throw Error("LuaSocketClient.Connect needs a host");
  const std::optional<HostAddress> address = ChooseAddress(*_host);
  // No event is raised here, and the state stays as Close left it.
  if (!address) return Logger::Info("Can't get IP address");
  Logger::Info("Connecting to: ", address->text,
               " | protocol: ", address->family == ADDRESSFAM::IPv6 ? "InterNetworkV6" : "InterNetwork");

  std::unique_ptr<Connection> connection;
  const auto fail = [this](const std::system_error& error) {
    Logger::Error("LuaSocketClient.Connect Error:", error.what());
    SetSocketState(SocketState::connectFailed);
  };
  try {
    connection = std::make_unique<Connection>(address->family, _mailbox);
  } catch (const std::system_error& error) {
    return fail(error);
  }
  const unsigned closeCount = _closeCount;
  // The handler runs before Start and before _connection is set, so during it the client still
  // counts as unconnected.
  SetSocketState(SocketState::connecting);
  // The handler has closed this attempt, and perhaps made another.
  if (_closeCount != closeCount) return;
  try {
    connection->Start(*address, _port);
  } catch (const std::system_error& error) {
    return fail(error);
  }
  _connection = std::move(connection);
  _connectFrame = Clock::Frame();
  openClients.push_back(self);
  // The wait for the timers can outlast the connection, which is why StartPoll checks for one
  // again.
  StartTasklet(WhenTimersExist(Callback<void()>(this, &LuaSocketClient::StartPoll)));
}

void LuaSocketClient::Close() {
  const auto self = shared_from_this();
  Logger::Info("LuaSocketClient Close");
  // Counts even when there is no connection, so that a caller further up the stack can tell that a
  // handler closed or reconnected.
  ++_closeCount;
  DropConnection();
  if (_state != SocketState::dispose) SetSocketState(SocketState::close);
}

void LuaSocketClient::Dispose() {
  const auto self = shared_from_this();
  // The handlers go first, so that nothing below can call into Lua. A second Dispose changes
  // nothing.
  _luaTable = nullptr;
  _luaOnConnect = _luaOnDisconnect = _luaOnConnectFailed = _luaOnConnecting = nullptr;
  Close();
  SetSocketState(SocketState::dispose);
}

// Each Dispose takes its client off the list through DropConnection, which is what ends the loop.
void LuaSocketClient::DisposeAll() {
  while (!openClients.empty()) openClients.back()->Dispose();
}

bool LuaSocketClient::IsConnected() {
  const bool connected = _connection && _connection->GetStatus() == Connection::Status::Connected;
  // Seeing the connection complete lifts the ban on sending in the frame of Connect.
  if (connected) _connectFrame.reset();
  return connected;
}

// A Send right after Connect is too early. Whether it leaves must not depend on how near the server is.
bool LuaSocketClient::CanSend() {
  // After a Connect in frame 120, a Send in frame 120 is refused unless the connected event has
  // come or the script has read the connection as complete. From frame 121 on, only the
  // connection's status decides.
  return (_state == SocketState::connected || _connectFrame != Clock::Frame()) && IsConnected();
}

void LuaSocketClient::Send(lua_State* L, int bufferIndex) {
  std::unique_ptr<BufferedMessage> message = _mailbox.msgFactory.Get();
  // Full length first, so that the script's bytes can be written straight behind the header; this
  // leaves 8190 bytes for the body.
  message->SetLength(BufferedMessage::MAX_BUFFER_SIZE);
  const int length = QZE::GetByteBuffer(L, bufferIndex, message->GetBytes().subspan(Connection::kHeaderSize));
  if (length <= 0) Logger::Error("LuaSocket send data error, length ", length);
  // What is sent without a connection must never leave on a later one.
  if (length <= 0 || !CanSend()) return _mailbox.msgFactory.Put(std::move(message));

  // Shortening only changes the length and keeps the bytes already written.
  message->SetLength(Connection::kHeaderSize + length);
  Connection::WriteHeader(message->GetBytes());
  _mailbox.sendQueue.Push(std::move(message));
}

LuaSocketClient::Received LuaSocketClient::Recv(lua_State* L, int bufferIndex) {
  std::unique_ptr<BufferedMessage> message = _mailbox.receiveQueue.TryTake();
  if (!message) return Received::Nothing;
  const std::span<const char> body = message->GetBytes();
  if (!body.empty()) QZE::SetByteBuffer(L, bufferIndex, {body.data(), body.size()});
  _mailbox.msgFactory.Put(std::move(message));
  // The buffer is back in the pool by now; only the span's own size is read, not its bytes.
  return body.empty() ? Received::EmptyBody : Received::Body;
}

void LuaSocketClient::SetEncryptToken(std::optional<std::string> token) {
  // A missing token becomes an empty one, which switches scrambling off.
  _mailbox.scrambler.SetToken(ToUtf16(token.value_or("")));
}

void LuaSocketClient::SetSocketState(SocketState socketState) {
  // HandleMessage sets connected at each poll and relies on this check to raise the event once.
  if (_state == socketState) return;
  _state = socketState;
  Logger::Info("SetSocketState:", kStateNames[static_cast<int>(socketState)]);

  LuaFunction handler;
  switch (socketState) {
    case SocketState::connected: handler = _luaOnConnect; break;
    case SocketState::disconnected: handler = _luaOnDisconnect; break;
    case SocketState::connecting: handler = _luaOnConnecting; break;
    case SocketState::connectFailed: handler = _luaOnConnectFailed; break;
    default: break;
  }
  // The table goes first, so a handler declared with a colon receives it as self.
  if (handler) handler.Call(_luaTable, _id);
}

void LuaSocketClient::StartPoll() {
  if (_connection) Services::timerManager->RegisterFrameLoop(1, {this, &LuaSocketClient::HandleMessage});
}

void LuaSocketClient::HandleMessage() {
  if (!_connection) return;
  switch (_connection->GetStatus()) {
    case Connection::Status::Connecting: return;
    case Connection::Status::Connected: return SetSocketState(SocketState::connected);
    case Connection::Status::ClosedByPeer: return OnDisconnect("_socket.Connected == false");
    case Connection::Status::ThreadFailed: return OnDisconnect("threadException");
    case Connection::Status::ConnectFailed:
      // Dropped before the event: the handler may connect again, and dropping afterwards would
      // destroy the new connection.
      DropConnection();
      return SetSocketState(SocketState::connectFailed);
  }
}

// The connection was made even when it ended before a poll saw it, so the script hears of both, in order.
void LuaSocketClient::OnDisconnect(std::string_view reason) {
  const auto self = shared_from_this();
  const unsigned closeCount = _closeCount;
  SetSocketState(SocketState::connected);
  // The handler has closed this connection, and perhaps made another.
  if (_closeCount != closeCount) return;
  Logger::Error("HandleMessage, ", reason);
  // The states run connected, close, disconnected. The last comes at the very end, so its handler
  // is free to connect again.
  Close();
  SetSocketState(SocketState::disconnected);
}

// The caller must hold the client.
void LuaSocketClient::DropConnection() {
  if (!_connection) return;
  // Polling ends before the connection does. The reset then joins both threads, while the mailbox
  // keeps the bodies received so far.
  if (Services::timerManager) Services::timerManager->Unregister({this, &LuaSocketClient::HandleMessage});
  _connection.reset();
  std::erase(openClients, shared_from_this());
}

}  // namespace lantern
