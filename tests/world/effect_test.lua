local t = require "testing"

local EFFECT_DIR = "res/android/assets/effect/"
local KEffect = Framework.KEffect

t.table("EffectResCFG", {
  { "ID", "Desc", "FileName", "Time", "Sounds" },
  { 500, "sparks", "sparks", 500, "" },
  { 501, "broken", "broken", 500, "" },
  { 502, "storm", "storm", 500, "" },
  { 503, "screens", "screens", 500, "" },
})
-- Four red squares of 40 pixels that stand still at the effect's point for half a second.
t.bundle(EFFECT_DIR .. "sparks.ab", {
  { "sparks.json", t.node("sparks", {
    { kind = "ParticleSystem", playOnAwake = false, duration = 0.1, rate = 0, bursts = { { time = 0, count = 4 } },
      shape = 1, speed = { 0, 0 }, lifetime = { 0.5, 0.5 }, size = { 40, 40 }, color = { 1, 0, 0, 1 } },
  }) },
})
-- A hundred thousand particles at once, each wider than the screen, and some past any size.
t.bundle(EFFECT_DIR .. "storm.ab", {
  { "storm.json", t.node("storm", {
    { kind = "ParticleSystem", playOnAwake = false, duration = 1, rate = 0, maxParticles = 100000,
      bursts = { { time = 0, count = 100000 } }, speed = { 0, 0 }, lifetime = { 5, 5 }, size = { 2000, 1e30 } },
  }) },
})
-- Sixteen white particles, each over the whole screen: as much as the bound lets a frame draw.
t.bundle(EFFECT_DIR .. "screens.ab", {
  { "screens.json", t.node("screens", {
    { kind = "ParticleSystem", playOnAwake = false, duration = 1, rate = 0, bursts = { { time = 0, count = 16 } },
      speed = { 0, 0 }, lifetime = { 5, 5 }, size = { 2000, 2000 } },
  }) },
})
t.bundle(EFFECT_DIR .. "broken.ab", { { "other.json", t.node("other", { { kind = "ParticleSystem" } }) } })

-- 2D effects, drawn for the art directions 3 and 5: a 20 pixel square, red on its left half and green on its
-- right. The second frame of 3001 sounds, and the first of 3004.
t.table("RoleResCFG", {
  { "ID", "Desc", "Type", "Actions" },
  { 3001, "flash", 2, "1|300101" },
  { 3002, "no idle", 2, "2|300101" },
  { 3004, "ding", 2, "1|300401" },
})
t.table("ActionResCFG", {
  { "ID", "ActionID", "MaxFrame", "Frames", "Sounds", "Width", "Height", "OffsetX", "OffsetY" },
  { 300101, 1, 2, "0,1,2,2,2,2,2,2,2,2", "1|1", 20, 20, 0, 0 },
  { 300401, 1, 0, "0", "0|2", 20, 20, 0, 0 },
})
t.table("AudioResCFG", { { "ID", "Desc", "Type", "FileName" }, { 1, "flash", 1, "flash" }, { 2, "ding", 1, "ding" } })
t.bundle("res/android/assets/audio/flash.ab", { { "flash.wav", t.tone(0.2) } })
t.bundle("res/android/assets/audio/ding.ab", { { "ding.wav", t.tone(0.2) } })
for _, art in ipairs({ { 3001, 3 }, { 3001, 5 }, { 3004, 5 } }) do
  local stem = art[1] .. "_1_" .. art[2]
  local ACTION_DIR = "res/android/assets/action/2/" .. art[1] .. "/"
  local lines = {}
  for i = 0, 2 do lines[#lines + 1] = ("%d;%d;0;20;20;0.5;0.5"):format(i, 20 * i) end
  t.bundle(ACTION_DIR .. stem .. ".ab", {
    { stem .. "_tex_rgb.png", t.png(60, 20, "00FF00", { { 0, 0, 10, 20, "FF0000" }, { 20, 0, 10, 20, "FF0000" },
      { 40, 0, 10, 20, "FF0000" } }) },
    { stem .. "_txt.txt", table.concat(lines, "\r\n") .. "\r\n" },
  })
end

-- Each point is { logical x, logical y, colour }. The camera looks at the world's origin, with logical y
-- pointing down the screen.
local function expectAt(...)
  local shot = t.screenshot()
  for _, point in ipairs({ ... }) do shot:expect(640 + point[1], 360 + point[2], point[3], 8) end
end

-- Disposed of when the case ends, so that none of its particles are drawn in the next.
local function newEffect()
  local effect = KEffect.New("test")
  t.cleanup(function() effect:Dispose() end)
  local reset, resets = t.spy()
  effect.resetCallback = reset
  return effect, resets
end

t.case("a particle effect that does not loop draws, then resets itself once", function()
  local effect, resets = newEffect()
  effect:Load(500, 2, 0)
  effect.position = Vector2.New(100, 50)
  effect.depth = 7
  effect:Play(false)
  t.ok(effect.active, "active while its bundle loads")
  t.frames(6)
  expectAt({ 100, 50, "FF0000" })
  t.equal(#resets, 0)
  t.seconds(0.8)
  t.equal(#resets, 1)
  t.equal(resets[1][1], effect)
  t.ok(not effect.active)
  expectAt({ 100, 50, "000000" })
  t.seconds(0.5)
  t.equal(#resets, 1, "once")
end)

t.case("a looping or switched-off effect never resets by itself", function()
  local looping, loopResets = newEffect()
  looping:Load(500, 2, 0)
  looping:Play(true)
  local off, offResets = newEffect()
  off:Load(500, 2, 0)
  off:Play(false)
  t.frames(6)
  off.active = false
  t.seconds(1.5)
  t.equal(#loopResets, 0)
  t.equal(#offResets, 0)
  t.ok(looping.active)
  looping:Reset()
  t.equal(#loopResets, 1)
  t.ok(not looping.active)
  off:Dispose()
end)

t.case("a missing row or template shows nothing and says which", function()
  local effect, resets = newEffect()
  effect:Load(999, 2, 0)
  t.ok(t.log():find("Effect 999 res not exist!", 1, true))
  effect:Play(false)
  t.frames(3)
  t.ok(not effect.active)

  t.expectError("Load particles asset broken from " .. EFFECT_DIR .. "broken.ab failed!")
  effect:Load(501, 2, 0)
  effect:Play(false)
  t.frames(6)
  t.ok(not effect.active)
  t.equal(#resets, 0)
  effect:Dispose()
end)

t.case("a storm of huge particles is cut short, said so, and costs a frame no more than the bound allows", function()
  -- The processor time of ten frames of an effect, once it is drawn.
  local function tenFrames(id, drawn)
    local effect = newEffect()
    effect:Load(id, 2, 0)
    effect:Play(false)
    drawn()
    local started = os.clock()
    t.frames(10)
    local took = os.clock() - started
    expectAt({ 0, 0, "FFFFFF" })
    effect:Dispose()
    return took
  end
  local bound = tenFrames(503, function() t.frames(6) end)
  local storm = tenFrames(502, function()
    t.wait(function() return t.log():find("The particles of storm", 1, true) end, "the bounds")
  end)
  t.ok(storm < 3 * bound + 0.5, ("ten frames took %.2f s, and %.2f s with sixteen screens"):format(storm, bound))
  local log = t.log()
  t.ok(log:find("at most 100000 particles a frame, covering at most 16 screens", 1, true) or
    log:find("a particle is at most 4096 wide", 1, true), log)
end)

t.case("a missile flies at its speed, then calls back and resets", function()
  local effect, resets = newEffect()
  effect:Load(500, 2, 0)
  effect.position = Vector2.New(0, 0)
  local arrived, arrivals = t.spy()
  effect:Emit(600, KEffect.EmitTarget.New(300, 400), 0, 0, arrived)
  t.seconds(250 / 600)
  t.near(effect.position, { 150, 200 }, 12, "half way at half time")
  t.equal(#arrivals, 0)
  t.seconds(250 / 600 + 0.05)
  t.equal(#arrivals, 1)
  t.equal(#resets, 1)
  t.near(effect.position, { 300, 400 }, 0.01)
end)

t.case("a missile turns into its hit where it arrives", function()
  local effect, resets = newEffect()
  effect:Load(500, 2, 0)
  effect.position = Vector2.New(0, 0)
  effect.missileOffsetY = -80
  local arrived, arrivals = t.spy()
  effect:Emit(6000, KEffect.EmitTarget.New(0, 100), 500, 2, arrived)
  t.frames(1)
  t.ok(effect.position.y < 0, "it starts above its logical point")
  t.seconds(0.1)
  t.equal(#arrivals, 1)
  t.equal(#resets, 1, "the missile's own reset")
  t.ok(effect.active, "the hit plays")
  t.frames(6)
  expectAt({ 0, 100, "FF0000" })
  effect.resetCallback = arrived
  t.seconds(0.8)
  t.equal(#arrivals, 2, "the hit resets once it has played")
end)

t.case("a zero speed or a reset grounds a missile, and a point at its place arrives at once", function()
  local effect, resets = newEffect()
  effect:Load(500, 2, 0)
  local arrived, arrivals = t.spy()
  effect:Emit(0, KEffect.EmitTarget.New(300, 400), 0, 0, arrived)
  t.ok(t.log():find("emit effect with error speed 0", 1, true))
  t.frames(3)
  t.equal(#arrivals, 0)

  effect:Emit(100, KEffect.EmitTarget.New(300, 400), 0, 0, arrived)
  t.frames(3)
  effect:Reset()
  t.equal(#resets, 1)
  t.seconds(6)
  t.equal(#arrivals, 0, "a reset flight never arrives")
  t.equal(#resets, 1)

  effect.position = Vector2.New(5, 5)
  local reset, laterResets = t.spy()
  effect.resetCallback = reset
  effect:Emit(100, KEffect.EmitTarget.New(5, 5), 0, 0, arrived)
  t.equal(#arrivals, 1, "inside the call")
  t.equal(#laterResets, 1)
end)

t.case("a 2D effect plays its frames once with their sound, mirrored for the left, then resets", function()
  local audio = GameApp.AudioManager
  local effect, resets = newEffect()
  effect:Load(3001, 1, 7)
  effect.position = Vector2.New(-100, 0)
  effect:Play(false)
  t.wait(function() return effect.effect2d.alive end, "the first frame")
  expectAt({ -105, 0, "00FF00" }, { -95, 0, "FF0000" })
  t.equal(effect.effect2d.reverse, true)
  t.wait(function() return audio:IsExist("res/android/assets/audio/flash.ab") end, "the second frame's sound")
  t.wait(function() return #resets == 1 end, "the end")
  t.ok(not effect.active)
  expectAt({ -100, 0, "000000" })

  effect:Load(3001, 1, 0)
  effect.position = Vector2.New(100, 0)
  effect:Play(true)
  t.wait(function() return effect.effect2d.alive end, "the first frame")
  expectAt({ 95, 0, "FF0000" })
  t.equal(effect.effect2d.reverse, false, "no direction draws the art for down")
  t.seconds(1)
  t.ok(effect.active, "a loop goes on")
  effect:Dispose()
  t.ok(not effect.active)
end)

t.case("a 2D effect without its role or its idle action shows nothing and says so", function()
  local effect = KEffect.New("test")
  effect:Load(3009, 1, 0)
  t.ok(t.log():find("Effect 3009 res not exist!", 1, true))
  effect:Load(3002, 1, 0)
  t.ok(t.log():find("Effect 3002 action res not exist!", 1, true))
  t.equal(effect.effect2d, nil)
end)

t.case("a reloaded 2D effect never sounds the frames of its last art", function()
  local audio = GameApp.AudioManager
  local DING = "res/android/assets/audio/ding.ab"
  local other = KEffect.New("test")
  other:Load(3001, 1, 0)
  other:Play(true)
  t.wait(function() return other.effect2d.alive end, "the art of 3001")
  local effect = KEffect.New("test")
  effect:Load(3004, 1, 0)
  effect:Play(false)
  t.wait(function() return audio:IsExist(DING) end, "the first frame's sound")
  t.wait(function() return not audio:IsExist(DING) end, "its end")
  effect:Load(3001, 1, 0)
  t.ok(not audio:IsExist(DING), "the loaded art shows its first frame at once, without the old sound")
  other:Dispose()
  effect:Dispose()
end)

t.case("a reset takes away particles of any category but the frame animation", function()
  local effect = newEffect()
  effect:Load(500, 3, 0)
  effect.position = Vector2.New(0, 0)
  effect:Play(true)
  t.frames(6)
  expectAt({ 0, 0, "FF0000" })
  effect:Reset()
  t.frames(2)
  expectAt({ 0, 0, "000000" })
  t.ok(not effect.active)
end)
