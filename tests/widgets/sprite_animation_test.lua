local t = require "testing"
local views = require "ui.views"
local box = views.box

local folder = "res/android/resources/ui/"
t.atlas("fxatlas", {
  f0 = { 8, 8, "FF0000" }, f1 = { 8, 8, "00FF00" }, f2 = { 8, 8, "0000FF" }, f3 = { 8, 8, "FFFF00" },
  wide = { 30, 10, "FFFFFF" },
})
local frames = { "fxatlas.kui:f0", "fxatlas.kui:f1", "fxatlas.kui:f2", "fxatlas.kui:f3" }

local function animation(name, fields, x, active)
  local component = { kind = "NVUISpriteAnimation", SpriteFrames = frames }
  for key, value in pairs(fields or {}) do component[key] = value end
  return box(name, x or 0, 0, 40, 40, { { kind = "Image" }, component, active = active })
end

local function stored(fields)
  local asset = { kind = "NVUISpriteAnimationAssets", SpriteFrames = frames }
  for key, value in pairs(fields) do asset[key] = value end
  return asset
end

t.bundle(folder .. "fire.kui", { { "fire.json", stored { Width = 60, Height = 20 } } })
t.bundle(folder .. "bigfire.kui",
  { { "bigfire.json", stored { SpriteFrames = { "fxatlas.kui:f3", "fxatlas.kui:f2" }, Loop = true } } })
t.bundle(folder .. "glow.kui", { { "glow.json", stored { GroupId = "glow", FPS = 10 } } })
t.bundle(folder .. "plain.kui", { { "plain.txt", "no animation" } })

views.screen("AnimView", {
  animation("Alone", { FPS = 5 }),
  animation("Looping", { FPS = 5, Loop = true }, -100),
  animation("First", { GroupId = "flame", FPS = 10 }, 100),
  animation("Later", { GroupId = "flame", FPS = 20 }, 200, false),
  animation("Other", { GroupId = "flame", FPS = 10 }, 300, false),
  animation("Loaded", {}, -200),
})

local function get(view, name) return view:GetHolon(name):GetComponent("NVUISpriteAnimation") end
local function shown(anim)
  local sprite = anim.ImageSource.sprite
  return sprite and sprite.name
end

-- The frames at which the shown sprite changed, counted from the call, or from its first change.
local function changes(anim, count, fromChange)
  local last = shown(anim)
  if fromChange then
    t.wait(function() return shown(anim) ~= last end, "a change")
    last = shown(anim)
  end
  local seen = {}
  for frame = 1, count do
    t.frames(1)
    if not anim.holon.active then
      seen[#seen + 1] = "hidden@" .. frame
      break
    end
    if shown(anim) ~= last then
      last = shown(anim)
      seen[#seen + 1] = last .. "@" .. frame
    end
  end
  return seen
end

views.case("a lone animation changes every 13th frame and hides after its last frame", "AnimView", function(view)
  local anim = get(view, "Alone")
  anim:Rewind()
  t.equal(shown(anim), "f0")
  t.equal(anim.FrameCount, 4)
  t.near(anim.FrameInterval, 0.2, 1e-6)
  -- The time left over from opening the view counts towards the first change.
  t.deep(changes(anim, 60, true), { "f2@13", "f3@26", "hidden@39" })
  t.equal(shown(anim), "f0")
  t.equal(anim.IsPlaying, false)

  -- Activation restarts it forwards, whatever it did before.
  anim.holon:SetActive(true)
  t.equal(anim.IsPlaying, true)
  t.equal(shown(anim), "f0")
  anim:Pause()
  t.deep(changes(anim, 20), {})
  anim:Resume()
  t.deep(changes(anim, 13, true), { "f2@13" })
  anim:Stop()
  t.equal(view:GetHolon("Alone").active, false)
end)

views.case("a looping animation wraps both ways, and reversing from the first frame goes to the last", "AnimView",
  function(view)
    local anim = get(view, "Looping")
    anim:Rewind()
    t.deep(changes(anim, 52, true), { "f2@13", "f3@26", "f0@39", "f1@52" })
    t.frames(1)
    anim:Rewind()
    anim:PlayReverse()
    t.equal(anim.Foward, false)
    t.deep(changes(anim, 26), { "f3@12", "f2@25" })
    anim:Stop()
    anim:PlayReverse()
    t.equal(view:GetHolon("Looping").active, false, "reversing does not activate")
  end)

views.case("the shown frame is drawn", "AnimView", function(view)
  local anim = get(view, "Alone")
  anim:Rewind()
  t.screenshot("frame0"):expect(640, 360, "FF0000")
  t.frames(13)
  t.screenshot("frame1"):expect(640, 360, "00FF00")
end)

views.case("members of a group show the same frame on every frame, whenever they joined", "AnimView", function(view)
  local first = get(view, "First")
  t.frames(7)
  local later = view:GetHolon("Later")
  local second = get(view, "Later")
  t.logs("NVUISpriteAnimationGroup GroupInfo CheckParams Error: different fps", later.SetActive, later, true)
  local moves = 0
  for _ = 1, 40 do
    local before = shown(first)
    t.frames(1)
    t.equal(shown(second), shown(first))
    if shown(first) ~= before then moves = moves + 1 end
  end
  t.ok(moves >= 5 and moves <= 7, "the group's own rate of 10 frames a second, not 20")
end)

views.case("an empty load stops, hides and empties, and leaves the group only once", "AnimView", function(view)
  local first = get(view, "First")
  local other = view:GetHolon("Other")
  other:SetActive(true)
  local second = get(view, "Other")
  second:LoadAnimation("")
  t.equal(second.FrameCount, 0)
  t.equal(other.active, false)
  view:DestroyHolon("Other", 0)
  t.frames(2)
  t.ok(#changes(first, 30) >= 2, "the group still runs for its first member")
end)

views.case("a bundle replaces the frames and settings, and only the last request may answer", "AnimView",
  function(view)
    local anim = get(view, "Loaded")
    anim:LoadAnimation("BigFire.kui")
    anim:LoadAnimation("Fire.kui")
    t.equal(view:GetHolon("Loaded").active, false)
    t.wait(function()
      t.ok(anim.FrameCount ~= 2, "no answer for bigfire.kui")
      return anim.FrameCount == 4
    end, "fire.kui")
    t.frames(20)
    t.equal(anim.FrameCount, 4)
    t.equal(view:GetHolon("Loaded").active, true, "the stored AutoPlay plays it")
    t.near(view:GetTransform("Loaded").sizeDelta, { 60, 20 })
    t.equal(anim.AutoPlay, true)

    anim:LoadAnimation("plain.kui")
    t.seconds(1)
    t.equal(anim.FrameCount, 0)
    t.equal(view:GetHolon("Loaded").active, false)
  end)

views.case("a loaded group animation and a native size", "AnimView", function(view)
  local anim = get(view, "Loaded")
  anim:LoadAnimation("glow.kui")
  t.wait(function() return anim.FrameCount == 4 end, "glow.kui")
  t.equal(anim.GroupId, "glow")
  anim.SetNativeSize = true
  anim.SpriteFrames = { anim.SpriteFrames[0] }
  anim:Rewind()
  t.equal(shown(anim), "f0")
  t.near(view:GetTransform("Loaded").sizeDelta, { 8, 8 })
  t.logs("FPS == 0Loaded", function()
    anim:LoadAnimation("")
    anim.FPS = 0
    return anim.FrameInterval
  end)
end)
