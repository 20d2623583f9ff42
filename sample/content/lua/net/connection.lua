-- The game server. Each message is a frame whose body is a 16-bit message id and then a protocol buffer.
local Connection = {}

local IDS = { Login = 1, Welcome = 2, Move = 3, Cast = 4, Hit = 5, Chat = 6 }
local NAMES = {}
for name, id in pairs(IDS) do NAMES[id] = name end

pb.load(require "net.descriptors")

local client, handlers
local buffer = ByteBuffer.New()

-- The host calls these by name, with this table first and then the client's id.
SocketManager = {}

function SocketManager:OnConnect()
  print("connected to the game server")
  Connection.Send("Login", { name = "阿灯" })
end

function SocketManager:OnConnectFailed()
  print("could not reach the game server")
end

function SocketManager:OnDisconnect()
  print("the game server closed the connection")
end

-- `messageHandlers` maps a message's name to a function of the decoded message.
function Connection.Open(messageHandlers)
  handlers = messageHandlers
  client = LuaSocketClient.New("game")
  client:Connect(GameApp.defaultServerIP, GameApp.defaultServerPort)
end

function Connection.Send(name, message)
  if client then
    client:Send(ByteBuffer.New(struct.pack("<H", IDS[name]) .. pb.encode("game." .. name, message)))
  end
end

-- The server hands out the token that scrambles all that the client sends after it.
function Connection.Scramble(token)
  client.EncryptToken = token
end

local function Dispatch(body)
  local name = NAMES[struct.unpack("<H", body)]
  local handler = name and handlers[name]
  if handler then handler(pb.decode("game." .. name, body:sub(3))) end
end

local function Take(...)
  if select("#", ...) == 0 then return false end -- nothing queued
  if ... then Dispatch(buffer:Get()) end
  return true
end

-- Handles every message that has arrived.
function Connection.Poll()
  if client then
    while Take(client:Recv(buffer)) do end
  end
end

function Connection.Close()
  if client then client:Dispose() end
  client = nil
end

return Connection
