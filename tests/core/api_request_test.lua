local t = require "testing"

local TOKEN = "k3y"
t.options { cfg = { ApiHost = "{server}api", ApiToken = TOKEN } }
t.route("/api", { echo = true })
t.route("/plain", { body = "as sent" })
t.route("/invalid", { body = "a\255b\192" })

local function scramble(text)
  local at = -1
  return (text:gsub(".", function(character)
    at = at + 1
    return string.char(bit.bxor(character:byte(), TOKEN:byte(at % #TOKEN + 1)))
  end))
end

local function answer(send, ...)
  local callback, calls = t.spy()
  local arguments = { ... }
  arguments[select("#", ...) + 1] = callback
  send(unpack(arguments, 1, select("#", ...) + 1))
  t.equal(#calls, 0, "answers inside the call")
  return t.wait(function() return calls[1] end)
end

local function lastRequest(path)
  local requests = t.requests(path)
  return requests[#requests]
end

t.case("posts the scrambled envelope and unscrambles the reply", function()
  t.ok(GameApp.UseApiRequest)
  local envelope = '{"type": "t", "data":1 }'
  t.deep(answer(GameApp.SendApiRequest, "t", "1"), { envelope, true })
  local request = lastRequest("/api")
  t.deep({ request.method, request.body }, { "POST", scramble(envelope) })
  t.equal(request.headers["content-type"], "application/x-www-form-urlencoded")
end)

t.case("log requests fall back to the API host, and nothing is escaped", function()
  t.deep(answer(GameApp.SendLogApiRequest, 'a"b', nil), { '{"type": "a"b", "data": }', true })
end)

t.case("only the reply to a body is unscrambled", function()
  for _, case in ipairs {
    { "GET", "as sent", answer(GameApp.SendWWWRequest, t.url("/plain")), lastRequest("/plain") },
    { "GET", "as sent", answer(GameApp.SendWWWRequest, t.url("/plain"), nil), lastRequest("/plain") },
    { "POST", scramble("as sent"), answer(GameApp.SendWWWRequest, t.url("/plain"), ""), lastRequest("/plain") },
  } do
    t.deep({ case[4].method, case[3] }, { case[1], { case[2], true } })
  end
end)

t.case("replies and the reply to an upload are decoded as UTF-8", function()
  local replaced = "a\239\191\189b\239\191\189"
  for _, case in ipairs {
    { { replaced, true }, answer(GameApp.SendWWWRequest, t.url("/invalid")) },
    { { "\239\191\189\0", true }, answer(GameApp.SendWWWRequest, t.url("/api"), "\255\0") },
    { { replaced, false }, answer(GameApp.UploadLogs, t.url("/invalid"), "") },
  } do
    t.deep(case[2], case[1])
  end
end)

t.case("a failure is logged and gives an empty text", function()
  for _, case in ipairs { { t.url("/missing"), "404 Not Found" }, { "", "" }, { "http://127.0.0.1:1/", "" } } do
    local line = "request WWW failed, URL: " .. case[1] .. ", error: " .. case[2]
    t.deep(t.logs(line, answer, GameApp.SendWWWRequest, case[1]), { "", false })
  end
end)
