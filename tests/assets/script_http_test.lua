local t = require "testing"

t.route("/echo", { echo = true })
t.route("/slow", { stall = true })
t.route("/escape", { status = 302, headers = { Location = "file:///etc/passwd" } })
t.route("/down", { status = 503, reason = "Down for Repair" })
t.route("/bare", { status = 503, reason = "" })
t.route("/odd", { status = 599 })
t.route("/garbled", { status = 503, reason = "\255" })
t.route("/redirected", { status = 307, headers = { Location = "/missing" } })
t.route("/not-utf8", { body = "\xEF\xBB\xBFa\xFFb\xC3" })
t.packaged("a b.png", t.png(4, 2, "FF0000"))
t.packaged("tone.wav", t.tone(0.5, 440))

local kClosedPort = "http://127.0.0.1:1/"
local kMembers = { "status", "text", "error", "isNetworkError", "isHttpError", "texture", "audioClip", "assetBundle" }

-- Makes a request with one of the factories, and returns what its callback could read, and the request.
local function fetch(factory, ...)
  local arguments, seen = { ... }, nil
  arguments[#arguments + 1] = function(request)
    t.equal(seen, nil, "a second callback")
    seen = {}
    for _, member in ipairs(kMembers) do seen[member] = request[member] end
  end
  local request = KVantaWebRequestHelper[factory](unpack(arguments))
  return t.wait(function() return seen end, factory), request
end

local function lastRequest()
  local requests = t.requests("/echo")
  return requests[#requests]
end

local function packageUrl(name) return "file://" .. t.dataDir:gsub("data/?$", "package/") .. name end

t.case("each factory sends its verb and its body", function()
  local form = "application/x-www-form-urlencoded"
  local sections = { MultipartSection.New("a", "1"), { name = 'f"', data = "2", fileName = "x", contentType = "a/b" } }
  for _, case in ipairs{
    { "Get", {}, "GET", "" },
    { "Head", {}, "HEAD", "" },
    { "Delete", {}, "DELETE", "" },
    { "Put", { "a b" }, "PUT", "a b", "application/octet-stream" },
    { "Put_Bytes", { "a\0b" }, "PUT", "a\0b", "application/octet-stream" },
    { "Post", { "a=中" }, "POST", "a%3D%E4%B8%AD", form },
    { "Post_Dictionary", { { a = "1", b = "x&y" } }, "POST", "a=1&b=x%26y", form },
    { "Post_MultipartFormSections_Boundary", { sections, "B" }, "POST",
      '--B\r\nContent-Disposition: form-data; name="a"\r\n\r\n1\r\n' ..
      '--B\r\nContent-Disposition: form-data; name="f%22"; filename="x"\r\nContent-Type: a/b\r\n\r\n2\r\n--B--\r\n',
      "multipart/form-data; boundary=B" },
  } do
    local reply = fetch(case[1], t.url("/echo"), unpack(case[2]))
    local seen = lastRequest()
    t.deep({ seen.method, seen.body, seen.headers["content-type"] }, { case[3], case[4], case[5] }, case[1])
    t.deep({ reply.status, reply.text, reply.error }, { 200, case[4] }, case[1])
  end
end)

t.case("a form leaves out a name without a value", function()
  t.logs("Post_Form Error, forms.Length <= i + 1)", fetch, "Post_Form", t.url("/echo"), { "a", "1", "b" })
  t.equal(lastRequest().body, "a=1")
end)

t.case("a failed request is logged, completed once and disposed", function()
  local url = t.url("/missing")
  local reply, request = t.logs("VantaWebRequest Error, Url:" .. url .. ", Error:", fetch, "Get", url)
  t.deep({ reply.status, reply.isHttpError, reply.isNetworkError }, { 404, true, false })
  t.raises("disposed", function() return request.text end)
  for _, bad in ipairs{ kClosedPort, "", "/version.txt", "ftp://127.0.0.1/", t.url("/escape") } do
    t.ok(t.logs("VantaWebRequest Error", fetch, "Get", bad).isNetworkError, bad)
  end
end)

t.case("a failed status reads as its code and reason phrase", function()
  for _, case in ipairs {
    { "/down", "503 Down for Repair" }, { "/bare", "503 Service Unavailable" }, { "/odd", "599" },
    { "/garbled", "503 \239\191\189" }, { "/redirected", "404 Not Found" },
  } do
    t.equal(t.logs(", Error:" .. case[2], fetch, "Get", t.url(case[1])).error, case[2], case[1])
  end
end)

t.case("an unsent request waits for its caller", function()
  local text
  local request = KVantaWebRequestHelper.Post(t.url("/echo"), "old", function(done) text = done.text end, false)
  t.frames(10)
  t.equal(KVantaWebRequestHelper.GetRequestCount(), 1)
  request.body = "new"
  request:SetHeader("content-type", "text/plain")
  t.raises("Invalid value", request.SetHeader, request, "a", "b\r\nc: d")
  request:Send()
  t.raises("already been sent", request.Send, request)
  t.equal(t.wait(function() return text end, "the reply"), "new")
  t.equal(lastRequest().headers["content-type"], "text/plain")
end)

t.case("a callback may raise, make requests and call Update", function()
  t.expectError("vanta web request helper complete", 1)
  local calls = 0
  KVantaWebRequestHelper.Get(t.url("/echo"), function()
    calls = calls + 1
    for _ = 1, 20 do KVantaWebRequestHelper.Get(t.url("/echo"), function() calls = calls + 1 end) end
    KVantaWebRequestHelper.Update()
    error("raised")
  end)
  t.wait(function() return KVantaWebRequestHelper.GetRequestCount() == 0 end, "the requests")
  t.equal(calls, 21)
end)

t.case("replies become assets, or fail", function()
  local texture = fetch("GetTexture", packageUrl("a b.png")).texture
  collectgarbage()
  t.frames(2)
  t.equal(texture.width, 4)
  t.near(fetch("GetAudioClip", packageUrl("tone.wav"), 20).audioClip.length, 0.5, 0.01)
  t.allowError("cfg.txt")
  t.ok(t.logs("VantaWebRequest Error", fetch, "GetTexture", packageUrl("cfg.txt")).error)
  t.equal(t.logs("VantaWebRequest Error", fetch, "GetAssetBundle", packageUrl("cfg.txt"), 0).assetBundle, nil)
  t.ok(fetch("GetAssetBundle_Version", "file://" .. t.dataDir .. "/lua.pk", 1, 0).assetBundle)
end)

local function post(url, body, ...)
  local finished, calls = t.spy()
  WebManager.Post(url, body, "text/plain", finished, ...)
  t.wait(function() return calls[1] end, "the post")
  t.frames(3)
  t.equal(#calls, 1)
  return calls[1][1]
end

t.case("WebManager posts in the named encoding", function()
  local info = post(t.url("/echo"), "中a")
  t.deep({ info.Response, info.Timeout, info.Error }, { "中a", 60000 })
  t.equal(lastRequest().headers["cache-control"], "no-cache")
  for _, case in ipairs {
    { "GB2312", "中a", "\xD6\xD0a" }, { "utf-16", "中a", "\x2D\x4Ea\0" }, { "us-ascii", ("a中"):rep(3000), ("a?"):rep(3000) },
  } do
    post(t.url("/echo"), case[2], 5000, case[1])
    t.equal(lastRequest().body, case[3], case[1])
  end
end)

t.case("reply texts are read as UTF-8, and bytes stay as they came", function()
  local decoded = "a\u{FFFD}b\u{FFFD}"
  local reply = fetch("Get", t.url("/not-utf8"))
  t.equal(reply.text, decoded)
  local raw
  KVantaWebRequestHelper.Get(t.url("/not-utf8"), function(request) raw = request.bytes end)
  t.equal(t.wait(function() return raw end, "the bytes"), "\xEF\xBB\xBFa\xFFb\xC3")
  t.equal(post(t.url("/not-utf8"), "x").Response, decoded)
  t.equal(post(t.url("/echo"), "中a", 5000, "GB2312").Response, "\u{FFFD}\u{FFFD}a")
end)

t.case("every failure of WebManager ends in one record with an error", function()
  for _, case in ipairs{ { kClosedPort, 5000, "utf-8" }, { t.url("/missing"), 5000, "utf-8" },
                         { t.url("/slow"), 50, "utf-8" }, { t.url("/echo"), 5000, "no such encoding" } } do
    local info = post(case[1], "x", case[2], case[3])
    t.ok(info.Error and info.Response == nil, case[1])
  end
end)

t.case("WebManager hands over one result a frame", function()
  local frames = {}
  for _ = 1, 2 do WebManager.Post("", "", "", function() frames[#frames + 1] = Clock.frame end) end
  t.wait(function() return frames[2] end, "the posts")
  t.equal(frames[2], frames[1] + 1)
end)
