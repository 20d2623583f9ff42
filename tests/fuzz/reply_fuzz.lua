-- The cases of reply_fuzz: a script's web request whose whole reply, status line and headers included, comes from
-- the bytes. The first byte picks the request, so that each decoder of replies gets its share; the callback
-- reads every member of the finished request.

local Helper = KVantaWebRequestHelper
local finished = true

function FuzzFinished() return finished end

local function read(request)
  for _, member in ipairs { "text", "bytes", "status", "error", "isNetworkError", "isHttpError", "progress",
    "bytesReceived", "assetBundle", "audioClip", "texture" } do
    pcall(function() return request[member] end)
  end
  finished = true
end

-- The requests of the game's own API, its log upload and its posts hand on the reply as text.
local function readText(reply)
  pcall(function()
    local info = type(reply) == "userdata" and reply or nil
    if info then reply = info.Response or info.Error end
    return #tostring(reply)
  end)
  finished = true
end

local FACTORIES = {
  function(url) return GameApp.SendWWWRequest(url, readText) end,
  function(url) return GameApp.SendWWWRequest(url, "a=1", readText) end,
  function(url) return GameApp.UploadLogs(url, "", readText) end,
  function(url) return WebManager.Post(url, "a=1", "text/plain", readText) end,
  function(url) return Helper.Get(url, read) end,
  function(url) return Helper.Head(url, read) end,
  function(url) return Helper.Post(url, "a=1&b=2", read) end,
  function(url) return Helper.GetTexture(url, read) end,
  function(url) return Helper.GetAudioClip(url, 0, read) end,
  function(url) return Helper.GetAssetBundle(url, 0, read) end,
}

function FuzzCase(bytes)
  finished = false
  local ok = pcall(FACTORIES[(bytes:byte(1) or 0) % #FACTORIES + 1], FuzzUrl)
  if not ok then finished = true end
  return ""
end
