-- The cases of socket_fuzz: a connection to a loopback game server that sends the bytes of the case as its
-- stream of frames and then closes. The script reads every body, sends each back under the scramble of a token
-- that the case chose, and hands what it read to the host, which checks it against the frames that were sent.

SocketManager = { OnConnect = function() end, OnDisconnect = function() end, OnConnectFailed = function() end,
  OnConnecting = function() end }

local client, buffer, received, token
local CONNECTED, DISCONNECTED, FAILED = 1, 2, 4

-- The first byte tells the length of the token that follows it; the rest is the server's stream.
function FuzzCase(bytes)
  received, token = {}, bytes:sub(2, 1 + (bytes:byte(1) or 0) % 4)
  buffer = ByteBuffer.New()
  client = LuaSocketClient.New("fuzz")
  -- A token that is no text is refused; the connection then goes unscrambled.
  pcall(function() client.EncryptToken = token end)
  client:Connect("127.0.0.1", FuzzPort)
  return ""
end

local function counted(...) return select("#", ...), ... end

local function drain()
  while true do
    local count, got = counted(client:Recv(buffer))
    if count == 0 then return end
    local body = got and buffer:Get() or ""
    received[#received + 1] = body
    if #body > 0 then client:Send(ByteBuffer.New(body)) end
  end
end

-- True once the server has closed and every body has been read.
function FuzzStep()
  drain()
  local state = client.StateInt
  return state == DISCONNECTED or state == FAILED
end

-- The bodies as frames again: a 16-bit little-endian length, then the bytes.
function FuzzReceived()
  drain()
  client:Dispose()
  local frames = {}
  for i, body in ipairs(received) do frames[i] = string.char(#body % 256, math.floor(#body / 256)) .. body end
  return table.concat(frames)
end
