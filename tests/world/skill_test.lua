-- Skill casts in the scene: timed effects and sounds, missiles and their hits, the effect pool and locked
-- effects.
local t = require "testing"
local roles = require "world.roles"

local GREY, YELLOW = "404040", "FFFF00"
local function frames(count)
  local colours = {}
  for i = 1, count do colours[i] = GREY end
  return colours
end
-- The caster's skill action 5 lasts 30 steps, its action 4 lasts 20.
local caster, casterActions = roles.role(1001, { [1] = { GREY }, [4] = frames(20), [5] = frames(30) }, { 3, 5 })
-- A 2D effect: a yellow square of 20 pixels on its centre, for ten steps.
local EFFECT_ART = "res/android/assets/action/2/3001/"
local actionRows = { unpack(casterActions) }
actionRows[#actionRows + 1] = { 300101, 1, 9, "0,0,0,0,0,0,0,0,0,0", "", 20, 20, 0, 0 }
roles.tables({ caster, { 3001, "flash", 2, "1|300101" } }, actionRows, "body", { 1, 4, 5 })
t.bundle(EFFECT_ART .. "3001_1_5.ab", {
  { "3001_1_5_tex_rgb.png", t.png(20, 20, YELLOW) },
  { "3001_1_5_txt.txt", "0;0;0;20;20;0.5;0.5\r\n" },
})
-- A particle effect: a red square of 40 pixels for half a second.
t.table("EffectResCFG", { { "ID", "Desc", "FileName", "Time", "Sounds" }, { 500, "sparks", "sparks", 500, "" } })
t.bundle("res/android/assets/effect/sparks.ab", {
  { "sparks.json", t.node("sparks", {
    { kind = "ParticleSystem", playOnAwake = false, duration = 0.1, rate = 0, bursts = { { time = 0, count = 1 } },
      shape = 1, speed = { 0, 0 }, lifetime = { 0.5, 0.5 }, size = { 40, 40 }, color = { 1, 0, 0, 1 } },
  }) },
})
t.table("AudioResCFG", { { "ID", "Desc", "Type", "FileName" }, { 1, "swish", 1, "swish" } })
t.bundle("res/android/assets/audio/swish.ab", { { "swish.wav", t.tone(0.2) } })
local SWISH = "res/android/assets/audio/swish.ab"

-- Effects: frame|category|id|type[|back|missile type|speed|hit category|hit id]. Sounds: frame|sound.
t.table("SkillResCFG", {
  { "ID", "Desc", "Action", "Effect", "Sounds" },
  { 700, "flash at 15", 5, "15|1|3001|1", "0|1" },
  { 701, "flash at 30", 4, "30|1|3001|1", "" },
  { 702, "missile", 5, "0|2|500|3|0|1|600|2|500", "" },
  { 703, "missile without a hit", 5, "0|1|3001|3|0|1|600|0|0", "" },
})
t.table("SkillCFG", {
  { "ID", "Name", "SkillResID" },
  { 1, "flash", 700 }, { 2, "short", 701 }, { 3, "missile", 702 }, { 4, "broken", 799 }, { 5, "dart", 703 },
})

local audio = GameApp.AudioManager

-- Every bundle is read once and held, so that no cast waits on the disk and the steps alone set the times below.
local held = {}
t.case("the bundles are read first", function()
  local paths = { [SWISH] = "Audio", [EFFECT_ART .. "3001_1_5.ab"] = "Bundle", ["res/android/assets/effect/sparks.ab"] = "Bundle" }
  for _, action in ipairs { 1, 4, 5 } do
    for _, direction in ipairs { 3, 5 } do
      paths[string.format("res/android/assets/action/2/1001/1001_%d_%d.ab", action, direction)] = "Bundle"
    end
  end
  for path, kind in pairs(paths) do
    GameApp.loader:LoadAsset(Framework.KAssetType[kind], path, function(_, asset) held[path] = asset end)
  end
  t.wait(function()
    for path in pairs(paths) do
      if not held[path] then return false end
    end
    return true
  end, "every bundle")
end)

local function colourAt(x, y)
  local r, g, b = t.screenshot():pixel(x, y)
  return string.format("%02X%02X%02X", r, g, b)
end

-- The caster stands at the screen's centre, logical (1000, 1000).
local function newCaster(scene, id, x, y)
  local unit = scene:CreateUnit(id)
  unit:SetPart("body", 1001, true, 0, 0)
  unit.dir = 3
  unit:MoveTo(Vector2.New(x or 1000, y or 1000))
  t.wait(function() return roles.renderer(unit, "body").sprite end, "the caster's sheet")
  return unit
end

-- Below the caster's feet, where only an effect on its origin draws.
local function effectColour() return colourAt(640, 365) end

-- A cast shows in the unit's next steps. They run 30 times a second, on frames whose phase depends on how many
-- frames the loads before it took, so two frames may hold one step or two.
local function afterCast() t.frames(4) end

local function waitUntilSilent()
  t.wait(function() return not audio:IsExist(SWISH) end, "the sounds to end")
end

t.case("a skill's effect fires at its frame on the caster, and its sound at once", function()
  local scene = roles.scene()
  local unit = newCaster(scene, 1)
  local done, calls = t.spy()
  unit:CastSkill(1, 1000, 1000, 1, {}, done, true, false, 0, 0)
  afterCast()
  t.ok(audio:IsExist(SWISH), "the sound of frame 0")
  t.equal(unit.actionId, 5)
  t.seconds(0.4)
  t.equal(effectColour(), "000000")
  t.seconds(0.2)
  t.equal(effectColour(), YELLOW, "frame 15 has come")
  t.seconds(0.6)
  t.equal(effectColour(), "000000", "the effect played once")
  t.equal(#calls, 1)
  t.equal(calls[1][1], 5)
  scene:Dispose()
  waitUntilSilent()
end)

t.case("an action's end stops the timeline, and another resource swaps only effects and sounds", function()
  local scene = roles.scene()
  local unit = newCaster(scene, 1)
  unit:CastSkill(2, 1000, 1000, 1, {}, nil, true, false, 0, 0)
  afterCast()
  t.equal(unit.actionId, 4)
  for _ = 1, 8 do
    t.seconds(0.15)
    t.equal(effectColour(), "000000", "frame 30 lies beyond the action's 20")
  end

  unit:CastSkill(2, 1000, 1000, 1, {}, nil, true, false, 0, 700)
  afterCast()
  t.equal(unit.actionId, 4, "the skill's own action")
  t.ok(audio:IsExist(SWISH), "the other resource's sound")
  t.seconds(0.55)
  t.equal(effectColour(), YELLOW, "the other resource's effect")
  scene:Dispose()
  waitUntilSilent()
end)

t.case("hidden effects and silenced skills drop their part of the timeline", function()
  local scene = roles.scene()
  local unit = newCaster(scene, 1)
  unit:CastSkill(1, 1000, 1000, 1, {}, nil, false, false, 0, 0)
  afterCast()
  t.ok(audio:IsExist(SWISH))
  t.seconds(0.6)
  t.equal(effectColour(), "000000", "no effect")
  waitUntilSilent()

  unit:SetUnitCastSkillNotPlaySound(false)
  unit:CastSkill(1, 1000, 1000, 1, {}, nil, true, false, 0, 0)
  afterCast()
  t.ok(not audio:IsExist(SWISH), "no sound")
  t.seconds(0.6)
  t.equal(effectColour(), YELLOW)
  scene:Dispose()
end)

t.case("a missing skill or resource casts nothing", function()
  local scene = roles.scene()
  local unit = newCaster(scene, 1)
  t.logs("Cast skill failed: skill 8 cfg not exist", function() unit:CastSkill(8, 0, 0, 1, {}, nil, true, false, 0, 0) end)
  t.allowError("_skillResCfg == null, ID:799")
  t.logs("_cfg.skillResCfg == null", function() unit:CastSkill(4, 0, 0, 1, {}, nil, true, false, 0, 0) end)
  t.frames(2)
  t.ok(unit.actionId ~= 5, "no action was asked for")
  scene:Dispose()
end)

t.case("a skill's missile flies to its target and turns into the hit there", function()
  local scene = roles.scene()
  local unit = newCaster(scene, 1, 700, 600)
  local target = newCaster(scene, 2, 1000, 1000)
  unit:CastSkill(3, 700, 600, 1, { 2 }, nil, true, false, 0, 0)
  t.seconds(0.6)
  t.equal(effectColour(), "000000", "still on its way")
  t.seconds(0.35)
  t.equal(effectColour(), "FF0000", "the hit on the target after 500 / 600 s")
  t.seconds(0.8)
  t.equal(effectColour(), "000000", "the hit has ended")
  target:Dispose()
  scene:Dispose()
end)

t.case("emitted effects fill one slot per target, and the pool keeps ten idle 2D effects", function()
  local scene = roles.scene()
  newCaster(scene, 2, 1000, 1000)
  t.equal(scene:EmitEffects(500, 2, 0, 0, 1, {}, 1, 600, 0, 0, 0, 0), nil)
  local effects = scene:EmitEffects(500, 2, 1000, 1000, 1, { 2, 99 }, 3, 0, 0, 0, 0, 0)
  t.equal(#effects, 2)
  t.ok(effects[0] and effects[0].active, "locked on the unit and playing")
  t.equal(effects[1], nil, "the missing unit")
  effects = scene:EmitEffects(3001, 1, 0, 0, 2, { 0x006400C8, -65536 + 5 }, 2, 0, 0, 0, 0, 0)
  t.near(effects[0].position, { 100, 200 })
  t.near(effects[1].position, { -1, 5 }, "a signed x and an unsigned y")
  t.expectError("error emit effect target type 7")
  effects = scene:EmitEffects(3001, 1, 900, 1000, 7, { 1 }, 2, 0, 0, 0, 0, 0)
  t.frames(4)
  t.equal(colourAt(540, 365), YELLOW, "an unknown target type falls back to the given point")

  local made, dispose, disposals = {}, t.spy()
  for i = 1, 11 do
    made[i] = scene:CreateEffect(3001, 1, 0, 0, 0, 0)
    made[i].disposeCallback = dispose
  end
  for i = 1, 11 do made[i]:Reset() end
  made[1]:Reset()
  t.equal(#disposals, 1, "the eleventh")
  t.equal(disposals[1][1], made[11])
  t.equal(scene:CreateEffect(3001, 1, 0, 0, 0, 0), made[1], "the oldest comes back")
  t.ok(scene:CreateEffect(500, 2, 0, 0, 0, 0) ~= made[2], "particle effects are never pooled")
  scene:Dispose()
  t.equal(#disposals, 10, "the scene disposes what waits in the pool")
end)

t.case("a skill cast from the end of another keeps its effects", function()
  local scene = roles.scene()
  local unit = newCaster(scene, 1)
  unit:CastSkill(2, 1000, 1000, 1, {}, function() unit:CastSkill(1, 1000, 1000, 1, {}, nil, true, false, 0, 0) end,
    true, false, 0, 0)
  t.wait(function() return unit.actionId == 5 end, "the second skill")
  t.seconds(0.6)
  t.equal(effectColour(), YELLOW)
  scene:Dispose()
  waitUntilSilent()
end)

t.case("a missile's hit stays out of the pool, and a reset, disposal or lost scene grounds a flight", function()
  local scene = roles.scene()
  local target = newCaster(scene, 2, 1000, 1000)
  local missile = scene:CreateEffect(3001, 1, 0, 0, 900, 1000)
  missile:Emit(6000, Framework.KEffect.EmitTarget.New(2), 3001, 1, nil)
  t.frames(4)
  t.ok(missile.active, "the hit plays")
  t.ok(scene:CreateEffect(3001, 1, 0, 0, 0, 0) ~= missile, "not handed out while it plays")
  t.wait(function() return not missile.active end, "the hit's end")
  t.equal(scene:CreateEffect(3001, 1, 0, 0, 0, 0), missile, "pooled once the hit has ended")

  local arrived, arrivals = t.spy()
  local flights = {}
  for i = 1, 3 do
    flights[i] = scene:CreateEffect(3001, 1, 0, 0, 900, 1000)
    flights[i]:Emit(100, Framework.KEffect.EmitTarget.New(2), 0, 0, arrived)
  end
  t.frames(3)
  flights[1]:Reset()
  flights[2]:Dispose()
  target:Dispose()
  t.frames(3)
  scene:Dispose()
  t.seconds(1.5)
  t.equal(#arrivals, 0)
end)

-- A missile that starts on its target lands inside its launch and goes back to the pool; its timeline must not
-- reset it later, once another caller has it.
t.case("a timeline leaves alone the missiles that landed at once, with or without others in flight", function()
  local function at(x, y) return x * 65536 + y end
  for _, targets in ipairs { { at(1000, 1000) }, { at(1000, 1000), at(1000, 1300) } } do
    local scene = roles.scene()
    local unit = newCaster(scene, 1)
    unit:CastSkill(5, 1000, 1000, 2, targets, nil, true, false, 0, 0)
    afterCast()
    t.seconds(0.7) -- for the second missile to land too
    local other = scene:CreateEffect(3001, 1, 0, 0, 900, 1000)
    local reset, resets = t.spy()
    other.resetCallback = reset
    t.seconds(1.2)
    other:Play(true)
    unit:Reset()
    t.frames(2)
    t.equal(#resets, 0, #targets .. " targets")
    t.ok(other.active, "still playing for its new owner")
    scene:Dispose()
  end
end)

t.case("an effect locked to a unit follows its order, leaves its last unit, and resets with it", function()
  local scene = roles.scene()
  local first = newCaster(scene, 1, 900, 1000)
  local second = newCaster(scene, 2, 1000, 1000)
  local effect = scene:CreateEffect(3001, 1, 0, 1, 0, 0)
  local reset, resets = t.spy()
  effect.resetCallback = reset
  effect:Play(true)
  effect:SetParent(2, 0, 0, 10)
  t.equal(effect.depth, 1010)
  second:MoveTo(Vector2.New(1000, 1100))
  t.frames(3)
  t.equal(effect.depth, 1110, "the unit's order and the effect's offset")
  first:Reset()
  t.equal(#resets, 0, "it left the first unit")
  second:Reset()
  t.equal(#resets, 1)

  -- A unit far off, or nowhere, gives the nearest order there is.
  for _, case in ipairs({ { 1e30, 2147483647 }, { -1e30, -2147483638 }, { 0 / 0, 10 } }) do
    second:MoveTo(Vector2.New(0, case[1]))
    local placed = scene:CreateEffect(3001, 1, 0, 2, 0, 0)
    t.equal(placed.depth, case[2], "at y " .. case[1])
    placed:Reset()
  end
  scene:Dispose()
end)

t.case("an effect whose renderer went with its scene is never pooled", function()
  local scene = roles.scene()
  local effect = scene:CreateEffect(3001, 1, 0, 0, 1000, 1000)
  effect:Play(true)
  t.frames(2)
  scene:Dispose()
  effect:Reset()
  t.ok(scene:CreateEffect(3001, 1, 0, 0, 0, 0) ~= effect)
end)
