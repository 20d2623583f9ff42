-- Preloading a role's action bundles, one after another.
local t = require "testing"

local DIR = "res/android/assets/action/2/1001/"
t.table("ActionResCFG", { { "ID", "ActionID", "MaxFrame", "Frames" }, { 11, 1, 0, "0" }, { 13, 3, 0, "0" } })
t.table("RoleResCFG", { { "ID", "Desc", "Type", "Actions" }, { 1001, "hero", 2, "1|11,3|13,5|99" } })

local paths = {}
for _, action in ipairs({ 1, 3 }) do
  for direction = 1, 5 do
    local path = ("%s1001_%d_%d.ab"):format(DIR, action, direction)
    paths[#paths + 1] = path
    t.bundle(path, { { "x.txt", "x" } })
  end
end
t.bundle("res/android/resources/texture/loose.ab", { { "loose.txt", "loose" } })

local function record(path) return GameApp.loader:GetAssetInfo(path) end
-- The update has fetched every published file already; a request of our own turns that record into a load.
local function requested(path)
  local info = record(path)
  return info and not info.preload
end
local function done(path)
  local info = record(path)
  return info and info.completed
end

t.case("a role's actions load one at a time, in action and direction order", function()
  local cache = GameApp.AssetCache
  t.ok(cache)
  cache:CacheRole(1001)
  for i, path in ipairs(paths) do
    t.wait(function() return requested(path) end, path)
    if paths[i + 1] then t.ok(not requested(paths[i + 1]), "the next waits for the answer to this one") end
  end
  t.wait(function() return done(paths[#paths]) end, "the last")
  t.ok(not requested(DIR .. "1001_5_1.ab"), "an action without a row has no bundle")
end)

t.case("a second request of the same role starts a second chain on the same queue", function()
  local cache = Framework.KAssetCache.New()
  GameApp.AssetCache:ClearRole()
  -- The first case's bundles are loaded already, so each answer still comes a step later.
  cache:CacheRole(1001)
  cache:CacheRole(1001)
  t.wait(function() return done(paths[#paths]) end, "the chains")
  cache:Clear()
end)

t.case("single bundles and unknown roles", function()
  t.expectError("Not roleResCFG in KAssetCache.CacheRole()")
  local cache = Framework.KAssetCache.New()
  cache:CacheRole(4242)
  cache:CacheAsset("res/android/resources/texture/loose.ab")
  local loose = "res/android/resources/texture/loose.ab"
  t.wait(function() return done(loose) end, "the loose bundle")
  local function outlastTheSweep()
    Clock.scale = 40
    t.seconds(100)
    Clock.scale = 1
  end
  outlastTheSweep()
  t.ok(done(loose), "the held handle keeps it loaded")
  cache:ClearAssets()
  collectgarbage()
  outlastTheSweep()
  t.ok(not done(loose), "once let go, the sweep unloads it")
end)
