local t = require "testing"

local DIR = "res/android/test/"
local UI = "res/android/resources/ui/"

t.options { step = 0.1 }
t.file(DIR .. "a.txt", "alpha")
t.file(DIR .. "b.txt", "beta")
t.file(DIR .. "c.txt", "gamma")
t.bundle(DIR .. "cached.ab", { { "note.txt", "whole" } })
t.packaged(DIR .. "packaged.txt", "from the package")
t.route("/broken.txt", { status = 500 })
t.route("/empty.txt", { body = "" })
t.route("/preload.txt", { body = "early" })
t.route("/retyped.txt", { body = "text" })
t.route("/fetched.bytes", { body = "fetched" })
for i = 1, 10 do t.route("/slow" .. i, { stall = true, body = "slow" }) end
for _, name in ipairs { "low", "nine", "eight" } do t.route("/" .. name, { body = name }) end

local dependencies = {
  ["top.kui"] = { "left.kui", "right.kui" },
  ["orphan.kui"] = { "absent.kui" },
  ["ping.kui"] = { "pong.kui" },
  ["pong.kui"] = { "ping.kui" },
}
for level = 1, 40 do dependencies["chain" .. level .. ".kui"] = { "chain" .. level + 1 .. ".kui" } end
for level = 1, 41 do t.bundle(UI .. "chain" .. level .. ".kui", { { "x.txt", "x" } }) end
for _, name in ipairs { "top", "left", "right", "orphan", "ping", "pong" } do
  t.bundle(UI .. name .. ".kui", { { name .. ".txt", name } })
end
t.bundle(UI .. "ui.kui", { { "ui.json", { kind = "Manifest", dependencies = dependencies } } })

-- Starts a request with the given callback, and waits for its answer.
local function answer(request)
  local callback, calls = t.spy()
  request(callback)
  t.equal(#calls, 0, "never inside the call")
  t.wait(function() return calls[1] end, "the answer")
  return calls[1][2], calls[1][1]
end

local function load(kind, path, ...)
  local rest = { ... }
  return answer(function(callback) GameApp.loader:LoadAsset(Framework.KAssetType[kind], path, callback, unpack(rest)) end)
end

local function loadUi(name)
  return answer(function(callback) GameApp.uiLoader:Load(UI .. name, callback) end)
end

t.case("requests share a record and a handle, and an error in one callback spares the next", function()
  local loader, Text, seen = GameApp.loader, Framework.KAssetType.Text, {}
  local info = loader:LoadAsset(Text, "res\\android//test/a.txt/", function(_, asset)
    seen[1] = asset
    error("boom")
  end)
  t.expectError("AssetInfo " .. DIR .. "a.txt invoke callback error: ")
  local function withdrawn() error("withdrawn") end
  t.equal(loader:LoadAsset(Text, DIR .. "a.txt", withdrawn), info)
  info:RemoveCallback(withdrawn)
  local asset, path = load("Text", DIR .. "a.txt")
  t.deep({ asset.text, path, seen[1] == asset }, { "alpha", DIR .. "a.txt", true })

  local callback, calls = t.spy()
  loader:LoadAsset(Text, DIR .. "a.txt", callback, 5, false, true)
  t.equal(calls[1][2], asset, "immediately")
  t.equal(load("Bytes", DIR .. "a.txt").bytes, "alpha")
  t.contains(t.log(), "reload file " .. DIR .. "a.txt by type Bytes error False")
  t.equal(load("Text", DIR .. "packaged.txt").text, "from the package")
end)

t.case("a callback that asks again is answered on a later step", function()
  local frames = {}
  local function again()
    frames[#frames + 1] = Clock.frame
    if #frames < 3 then GameApp.loader:LoadAsset(3, DIR .. "b.txt", again) end
  end
  GameApp.loader:LoadAsset(3, DIR .. "b.txt", again)
  t.wait(function() return #frames == 3 end, "three answers")
  t.ok(frames[1] < frames[2] and frames[2] < frames[3])
end)

t.case("a change of type during the load answers with the new type", function()
  GameApp.loader:LoadAsset(Framework.KAssetType.Bytes, "retyped.txt", nil)
  t.wait(function() return GameApp.loader.loadingFile == "retyped.txt" end, "the start")
  t.equal(load("Text", "retyped.txt").text, "text")
end)

t.case("failures answer nil: a 404 at once, a 500 after three tries 3 s apart", function()
  t.equal(t.logs("retry times 0, 404 Not Found code 404", load, "Text", "missing.txt"), nil)
  t.equal(#t.requests("/missing.txt"), 1)
  local start = Clock.time
  t.equal(t.logs(", 500 Internal Server Error code 500 timeout 20", load, "Text", "broken.txt"), nil)
  t.equal(#t.requests("/broken.txt"), 3)
  t.ok(Clock.time - start >= 6)

  t.expectError("error:  size 0")
  t.equal(t.logs("Write cache file ", load, "Text", "empty.txt"), nil)
  t.equal(t.logs("leaves the data directory", load, "Text", "../input"), nil)
  t.equal(t.logs("leaves the data directory", load, "Text", "lua.pk\0"), nil)
end)

t.case("a failure reaches every waiting callback, even when the first asks again", function()
  t.allowError("Load file failed")
  GameApp.loader:LoadAsset(3, "gone.txt", function() GameApp.loader:LoadAsset(3, "gone.txt", nil) end)
  t.equal(load("Text", "gone.txt"), nil)
  t.wait(function() return GameApp.loader:GetAssetInfo("gone.txt").completed end, "the second load")
end)

t.case("three loads run at once, and the rest wait by priority", function()
  local loader, order = GameApp.loader, {}
  for i = 1, 10 do loader:LoadAsset(2, "slow" .. i, function(path) order[#order + 1] = path end, 8) end
  loader:LoadAsset(2, "preload.txt", nil, 0, true)
  t.wait(function() return #t.requests("/slow3") == 1 end, "the third request")
  t.frames(60)
  t.deep({ loader.loadingFile, #t.requests("/slow4") }, { "slow1", 0 })

  local nine, eight = loader:LoadAsset(2, "nine", nil, 9), loader:LoadAsset(2, "eight", nil, 8)
  t.release()
  t.wait(function() return #order == 10 and nine.completed and eight.completed end, "all loads")
  local log = t.log()
  t.ok(log:find("load asset slow10") < log:find("load asset nine") and log:find("load asset nine") < log:find("load asset eight"))
  -- The sweep has passed the waiting preload several times.
  t.wait(function() return Framework.KFileHelper.ReadFile(Framework.KFileHelper.persistentDataPath .. "preload.txt") end, "the preload")
end)

t.case("a preload caches its file without holding it, and a later request reads it", function()
  local loader = GameApp.loader
  local info
  t.equal(answer(function(callback) info = loader:LoadAsset(Framework.KAssetType.Bytes, "fetched.bytes", callback, 5, true) end), nil)
  t.deep({ info.completed, info.error, info.bytes }, { true, false, nil })
  t.equal(Framework.KFileHelper.ReadFile("fetched.bytes"), "fetched")
  t.equal(load("Bytes", "fetched.bytes").bytes, "fetched")
  t.equal(#t.requests("/fetched.bytes"), 1)
end)

t.case("a corrupt cached bundle is deleted, downloaded and delivered in one load", function()
  local files, path = Framework.KFileHelper, DIR .. "cached.ab"
  files.DirectWriteFile(files.persistentDataPath .. path, "PK junk")
  files.DirectWriteFile(files.persistentDataPath .. path .. ".ver", "1\n")
  local before = #t.requests("/" .. path .. ".1")
  local asset = t.logs("Load " .. path .. " from file failed, clear cached files", load, "Bundle", path)
  t.equal(asset.assetBundle.mainAsset.text, "whole")
  t.equal(#t.requests("/" .. path .. ".1"), before + 1)
  t.equal(GameApp.loader:IsFileUpdated(path), false)
end)

t.case("a bundle loads after its dependencies, whatever the manifest holds", function()
  local hook, hooked = t.spy()
  local earlier = GameApp.uiLoader.loadingCallback
  GameApp.uiLoader.loadingCallback = hook
  local top, path = loadUi("/top.kui")
  t.deep({ path, #top.depends, #hooked, hooked[5][1] }, { UI .. "/top.kui", 2, 5, UI .. "top.kui" })
  GameApp.uiLoader.loadingCallback = earlier

  t.ok(t.logs("absent.kui", loadUi, "orphan.kui").assetBundle)
  t.ok(loadUi("ping.kui").assetBundle)
  t.equal(#loadUi("chain1.kui").depends, 40)
end)

t.case("a dropped handle is swept after 30 s, while a held bundle keeps its dependencies", function()
  local loader = GameApp.loader
  local held = loadUi("top.kui")
  local bundle = load("Bundle", DIR .. "cached.ab").assetBundle
  local text = bundle.mainAsset
  local info = loader:GetAssetInfo(DIR .. "cached.ab")
  t.frames(1)
  t.ok(info.alive)
  collectgarbage()
  collectgarbage()
  local start, count = Clock.time, loader.totalCachedAssets
  while not info.destroyed and Clock.time - start < 60 do t.frames(1) end
  t.ok(Clock.time - start >= 29.8 and info.destroyed)
  t.ok(loader.totalCachedAssets < count)
  t.ok(not pcall(function() return assert(text.text) end), "its assets go with it")

  t.seconds(40)
  t.ok(held.assetBundle and loader:GetAssetInfo(UI .. "left.kui").bundle)
end)

t.case("another version's table replaces the loaded one, and an error in the callback is only logged", function()
  t.expectError("Load version failed")
  GameApp.loader:LoadVersionInfo(2, function() error("boom") end)
  t.wait(function() return GameApp.loader:IsFileUpdated(DIR .. "c.txt") end, "the table")
  t.seconds(4)
  t.deep({ GameApp.loader:GetMainVersion(), #t.requests("/android/versions.txt.2") }, { 2, 1 })
  t.equal(GameApp.loader:IsFileUpdated("two fields"), false)
  t.equal(GameApp.loader:IsFileUpdated("unparsable"), false)
  t.equal(GameApp.loader:IsFileUpdated(DIR .. "a.txt"), false, "earlier entries stay")
end)

t.route("/android/versions.txt.2", {
  body = "url\r\n\r\n" .. DIR .. "c.txt\t1\t5\n" .. DIR .. "c.txt\t\t4\t5\ntwo fields\t9\nunparsable\t12x\t1\n",
})
