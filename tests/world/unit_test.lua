local t = require "testing"
local roles = require "world.roles"

local RED, GREEN, BLUE = "FF0000", "00FF00", "0000FF"
local hero, heroActions = roles.role(1001, {
  [1] = { RED }, [3] = { RED, GREEN, BLUE }, [4] = { RED, GREEN, BLUE }, [7] = { RED, GREEN, BLUE },
}, { 0, 3 })
local walker, walkerActions = roles.role(1002, { [1] = { GREEN }, [2] = { "FFFF00" } }, { 3, 5 })
local twin, twinActions = roles.role(1003, { [1] = { RED }, [3] = { RED, GREEN, BLUE } }, { 3 }, 20, true)
-- Loaded by one test only, so that its sheet arrives some frames after the parts ask for it.
local trio, trioActions = roles.role(1005, { [1] = { RED }, [3] = { RED, GREEN, BLUE } }, { 3 })
-- Its run lists no frames.
local blank, blankActions = roles.role(1004, { [1] = { RED }, [3] = { RED } }, { 3 })
for _, row in ipairs(blankActions) do
  if row[2] == 3 then row[4] = "" end
end
-- The attack sounds at its second frame.
for _, row in ipairs(heroActions) do
  if row[2] == 4 then row[5] = "1|1" end
end
t.table("AudioResCFG", { { "ID", "Desc", "Type", "FileName" }, { 1, "hit", 1, "hit" } })
local HIT_SOUND = "res/android/assets/audio/hit.ab"
t.bundle(HIT_SOUND, { { "hit.wav", t.tone(0.2) } })
local actionRows = {}
for _, rows in ipairs({ heroActions, walkerActions, twinActions, blankActions, trioActions }) do
  for _, row in ipairs(rows) do actionRows[#actionRows + 1] = row end
end
roles.tables({ hero, walker, twin, blank, trio }, actionRows, "wing,body,weapon", { 1, 2, 3, 4, 7 })
-- Dying to the right stacks the parts the other way round.
t.table("PartDepthCFG", { { "ID", "Order" }, { 1, "wing,body,weapon" }, { 2, "weapon,body,wing" } })
local depthRows = { { "ID", "Desc", "NONE", "UP", "RIGHTUP", "RIGHT", "RIGHTDOWN", "DOWN", "LEFTDOWN", "LEFT", "LEFTUP" } }
for _, action in ipairs({ 1, 2, 3, 4, 7 }) do
  depthRows[#depthRows + 1] = { action, "action " .. action, 1, 1, 1, action == 7 and 2 or 1, 1, 1, 1, 1, 1 }
end
t.table("ActionDirectionDepthCFG", depthRows)
t.table("SkillCFG", { { "ID", "Name", "DmgDelay" }, { 9, "slash", 500 } })


local function dress(unit, resId)
  unit:SetPart("wing", resId, false)
  unit:SetPart("body", resId, true)
  unit:SetPart("weapon", resId, false)
end

local function loaded(unit, part)
  t.wait(function() return roles.renderer(unit, part or "body").sprite end, "the part's sheet")
end

local function colorAt(x, y)
  local r, g, b = t.screenshot():pixel(x, y)
  return string.format("%02X%02X%02X", r, g, b)
end

t.case("parts load the direction's sheet, mirrored, and stack by the depth table", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  dress(unit, 1001)
  unit.dir = 7
  unit:PlayAction(3, true, false)
  unit:MoveTo(Vector2.New(1000, 1000))
  loaded(unit)
  t.equal(roles.renderer(unit, "body").sprite.texture.name, "1001_3_3_tex_rgb")
  t.frames(2)
  t.deep({ roles.renderer(unit, "wing").sortingOrder, roles.renderer(unit, "body").sortingOrder,
    roles.renderer(unit, "weapon").sortingOrder }, { 1000, 1001, 1002 })

  -- Mirrored, the visible left half of the art lies right of the unit's origin. One frame a step.
  local seen = {}
  for _ = 1, 6 do
    seen[colorAt(645, 350)] = true
    t.equal(colorAt(635, 350), "000000", "the masked half")
    t.frames(1)
  end
  t.deep(seen, { [RED] = true, [GREEN] = true, [BLUE] = true })

  local lower = scene:CreateUnit(2)
  dress(lower, 1002)
  lower.dir = 5
  lower:MoveTo(Vector2.New(1010, 1005))
  loaded(lower)
  t.frames(2)
  t.equal(roles.renderer(lower, "wing").sortingOrder, 1005)
  t.equal(colorAt(645, 350), GREEN, "the lower unit covers the higher one")
  scene:Dispose()
end)

t.case("parts restack when the action or the direction picks another depth order", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  dress(unit, 1001)
  unit.dir = 3
  unit:PlayAction(3, true, false)
  unit:MoveTo(Vector2.New(1000, 1000))
  loaded(unit)
  local function orders()
    t.frames(2)
    return { roles.renderer(unit, "wing").sortingOrder, roles.renderer(unit, "body").sortingOrder,
      roles.renderer(unit, "weapon").sortingOrder }
  end
  t.deep(orders(), { 1000, 1001, 1002 })
  unit:PlayAction(7, true, false)
  t.deep(orders(), { 1002, 1001, 1000 }, "dying to the right")
  unit.dir = 7
  t.deep(orders(), { 1000, 1001, 1002 }, "dying to the left")
  unit.dir = 3
  unit:MoveTo(Vector2.New(1000, 1010))
  t.deep(orders(), { 1012, 1011, 1010 }, "to the right again, lower down")

  -- Parts set, removed and shadowed after the unit has stood still for a while take their places at once.
  unit:RemovePart("wing")
  unit.shadow = true
  local shadow = roles.renderer(unit, "_shadow_part_")
  shadow.sortingOrder = -5
  unit:MoveTo(Vector2.New(1000, 1020))
  t.frames(2)
  t.deep({ roles.renderer(unit, "body").sortingOrder, roles.renderer(unit, "weapon").sortingOrder }, { 1021, 1020 })
  t.equal(shadow.sortingOrder, -5, "the shadow keeps its own order")
  unit:SetPart("wing", 1001, false)
  t.deep(orders(), { 1022, 1021, 1020 }, "a part set again")
  scene:Dispose()
end)

t.case("a role without the action falls back, and a missing role is logged once", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1002, true)
  unit.dir = 5
  unit:PlayAction(3, true, false)
  loaded(unit)
  t.equal(roles.renderer(unit, "body").sprite.texture.name, "1002_2_5_tex_rgb", "RUN falls back to WALK")
  t.equal(unit.actionId, 3)
  unit.dir = 3
  unit:PlayAction(4, true, false)
  t.wait(function() return roles.sheetOf(unit, "body") == "1002_1_3" end, "idle art")

  t.expectError("unit update part hat failed, res 4242 not exist", 1)
  unit:SetPart("hat", 4242, false)
  t.frames(4)
  unit.dir = 5
  t.frames(4)
  unit:SetPart("hat", 1002, false)
  loaded(unit, "hat")
  scene:Dispose()
end)

t.case("an action ends with its callback and the unit idles; death keeps its last frame", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1001, false)
  unit.dir = 3
  unit:MoveTo(Vector2.New(1000, 1000))
  loaded(unit)
  local dropped, droppedCalls = t.spy()
  local callback, calls = t.spy()
  unit:PlayAction(4, false, false, dropped)
  unit:PlayAction(4, false, false, callback)
  t.wait(function() return #calls > 0 end, "the attack to end")
  t.frames(4)
  t.deep(calls, { { 4 } })
  t.equal(#droppedCalls, 0, "a replaced callback is never called")
  t.equal(unit.actionId, 1)
  t.ok(not GameApp.AudioManager:IsExist(HIT_SOUND), "frame sounds start off")

  unit:SetUnitCastSkillNotPlaySound(true)
  unit:PlayAction(4, false, false)
  t.wait(function() return GameApp.AudioManager:IsExist(HIT_SOUND) end, "the attack's sound")

  unit:Die(true)
  t.wait(function() return roles.sheetOf(unit, "body") == "1001_7_3" end, "death")
  t.equal(unit.actionId, 7)
  t.equal(colorAt(635, 350), BLUE, "the last frame of death, at once")
  unit:Idle()
  t.frames(6)
  t.equal(unit.actionId, 7)
  t.equal(colorAt(635, 350), BLUE)
  scene:Dispose()
end)

t.case("requests, locks, hits and idle actions follow the state machine", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1001, true)
  -- Neither the role nor its idling has that action.
  t.expectError("UpdatePart Error, Part:body, Action:13, ResID:1001")
  unit.IdleActionId = 13
  t.frames(3)
  t.equal(unit.actionId, 13, "the idle action is requested at once")
  unit.IdleActionId = 1

  unit.lockAction = 105
  t.frames(3)
  t.equal(unit.actionId, 105)
  unit:PlayAction(4, true, false)
  t.frames(3)
  t.equal(unit.actionId, 105, "the lock wins")
  unit.lockAction = 0
  t.frames(3)
  t.equal(unit.actionId, 4, "a pending request shows once the lock is gone")

  unit.fightingStateTime = 1
  local hitAt = Clock.time
  unit:BeAttacked(9)
  unit:BeAttacked(404)
  t.wait(function() return unit.actionId == 6 end, "the hit reaction")
  local reactedAt = Clock.time
  t.ok(reactedAt - hitAt >= 0.5, "the reaction waits for the skill's delay")
  t.wait(function() return unit.actionId == 8 end, "the fighting stance")
  t.wait(function() return unit.actionId == 1 end, "idling once the stance is over")
  t.ok(Clock.time - reactedAt >= 1, "the stance lasts its time")
  t.equal(unit.actionId, 1)
  scene:Dispose()
end)

t.case("moves complete with their callbacks, except on a reset", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(5)
  unit:MoveTo(100, 200)
  t.near(unit.transform.position, { 100, -200, 0 })
  t.equal(unit.mainPartDepth, 200)

  local first, firstCalls = t.spy()
  local second, secondCalls = t.spy()
  unit:TweenMoveTo(300, 200, 1, first)
  t.frames(3)
  t.equal(unit.actionId, 3, "a move runs")
  unit:TweenMoveTo(Vector2.New(300, 600), 1, second, 0, true)
  t.equal(#firstCalls, 1, "a second move completes the first at once")
  t.near(unit.position, { 300, 200 })
  t.seconds(0.5)
  t.near(unit.position, { 300, 400 }, 20)
  unit:Stop()
  t.equal(#secondCalls, 1)
  t.near(unit.position, { 300, 600 })

  local third, thirdCalls = t.spy()
  unit:TweenMoveTo(0, 0, 1, third)
  t.frames(2)
  unit:Reset()
  t.seconds(1.2)
  t.equal(#thirdCalls, 0, "a reset drops the move's callback")
  t.equal(unit.active, false)

  -- A move started from a move's callback is superseded by the request that completed it.
  local chained = 0
  unit:TweenMoveTo(50, 50, 1, function()
    unit:TweenMoveTo(900, 900, 1, function() chained = chained + 1 end)
  end)
  unit:TweenMoveTo(10, 10, 0.1)
  t.seconds(1.5)
  t.near(unit.position, { 10, 10 })
  t.equal(chained, 0)

  local last, lastCalls = t.spy()
  unit:TweenMoveTo(20, 20, 1, last)
  unit:Dispose()
  unit:Dispose()
  t.equal(#lastCalls, 1, "disposal completes the move")
  t.equal(scene.totalUnits, 0)
  scene:Dispose()
end)

t.case("the scene keys units by id and clears them", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  t.equal(scene:CreateUnit(1), unit)
  t.equal(scene.totalUnits, 1)
  unit.id = 7
  t.equal(scene:GetUnit(7), unit)
  t.equal(scene:GetUnit(1), nil)
  t.equal(unit.transform.parent.name, "UnitContainer")

  local other = scene:CreateUnit(8)
  local moved, movedCalls = t.spy()
  other:TweenMoveTo(40, 40, 1, moved)
  scene:Clear()
  t.equal(scene.totalUnits, 0)
  t.equal(#movedCalls, 1)
  t.equal(unit.active, false)
  scene:Dispose()
  scene:Dispose()
  t.equal(scene.totalUnits, 0)
end)

t.case("colour, alpha, freezing and visibility reach every part", function()
  local scene = roles.scene()
  local grey, red = scene:CreateUnit(1), scene:CreateUnit(2)
  for i, unit in ipairs({ grey, red }) do
    unit:SetPart("body", 1001, true)
    unit:SetPart("weapon", 1001, false)
    unit.dir = 3
    unit:MoveTo(Vector2.New(970 + 40 * i, 1000))
    loaded(unit)
  end
  local filter = ToolColorFilter.New(ToolColorFilter.IDENTITY)
  filter:AdjustSaturation(-1)
  grey:SetColorFilter(filter)
  t.equal(grey.colorFilter, filter)
  t.frames(2)
  local shot = t.screenshot("filtered")
  shot:expect(645, 350, "4C4C4C")
  shot:expect(685, 350, RED)
  grey:SetColorFilter(nil)
  red.alpha = 0.5
  t.frames(2)
  shot = t.screenshot()
  shot:expect(645, 350, RED)
  -- Two half-transparent parts over each other.
  shot:expect(685, 350, "BF0000")
  red.alpha = 1

  grey:ImageRenderActive(false, "body,nothing")
  t.frames(2)
  t.equal(colorAt(645, 350), RED, "the weapon still shows")
  grey:ImageRenderActive(false, "")
  t.frames(2)
  t.equal(colorAt(645, 350), "000000")
  grey:ImageRenderActive(true, "")

  grey:PlayAction(3, true, false)
  t.wait(function() return roles.sheetOf(grey, "body") == "1001_3_3" end, "the run")
  grey:SetFreeze(true)
  t.frames(1)
  local frozen = colorAt(645, 350)
  for _ = 1, 4 do
    t.frames(1)
    t.equal(colorAt(645, 350), frozen, "a frozen unit holds its frame")
  end
  grey:SetFreeze(false)
  t.wait(function() return colorAt(645, 350) ~= frozen end, "the run to go on")
  scene:Dispose()
end)

t.case("the shadow follows the main part, and removed parts leave nothing behind", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1001, true)
  unit.shadow = true
  t.ok(unit.shadow)
  local shadow = roles.renderer(unit, "_shadow_part_")
  t.equal(shadow.sortingLayerName, "Shadow")
  loaded(unit, "_shadow_part_")
  t.equal(shadow.sprite.texture.name, "1001_1_3_tex_rgb")
  unit.shadow = true
  t.equal(roles.renderer(unit, "_shadow_part_"), shadow, "turning it on twice keeps the one shadow")
  unit.shadow = false
  t.ok(not unit.shadow)
  t.frames(1)
  t.equal(unit.transform:Find("_shadow_part_"), nil)
  unit.shadow = true
  t.ok(roles.renderer(unit, "_shadow_part_") ~= shadow, "a fresh shadow part")
  unit:SetPart("body", 1002, true)
  t.wait(function() return roles.sheetOf(unit, "_shadow_part_") == "1002_1_3" end,
    "the shadow to take the main part's resource")

  -- Removing the main part, or a shadow that became the main part, leaves no animator behind to reach.
  unit:RemovePart("body")
  unit:PlayAction(4, false, false)
  t.frames(6)
  local bare = scene:CreateUnit(2)
  bare.shadow = true
  bare.shadow = false
  bare:PlayAction(4, false, false)
  t.frames(4)
  bare:SetPart("body", 1001, false)
  loaded(bare)
  scene:Dispose()
end)

local PANEL = "unitpanel.kui"
t.bundle("res/android/resources/ui/" .. PANEL, {
  { "unitpanel.json", t.node("UnitPanel", {
    { kind = "RectTransform", sizeDelta = { 100, 20 } },
    { kind = "Canvas", renderMode = 2 },
    { kind = "HeadPanel", depthOffset = 5 },
  }) },
})

t.case("a hosted head panel follows its unit, in order and scale", function()
  local Helper = Framework.KHeadPanelHelper
  Helper.LoadTemplete(PANEL)
  t.wait(function() return Helper.HasTemplete(PANEL) end, "the panel's template")
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  local panel = Helper.GetHeadPanel(PANEL)
  unit:SetHeadPanel(panel, 0, 80)
  t.equal(unit.headPanel, panel)
  t.equal(panel.transform.parent, unit.transform)
  t.near(panel.transform.localPosition, { 0, 80, 0 })
  unit:MoveTo(Vector2.New(1000, 1000))
  t.frames(3)
  t.equal(panel.canvas.sortingOrder, 1005)

  for _, case in ipairs({ { { 2, 0.5, 1 }, { 0.5, 2, 1 } }, { { 1, 0, 1 }, { 1, 1, 1 } } }) do
    unit.transform.localScale = Vector3.New(unpack(case[1]))
    unit:UpdateHeadPanelScaleByParent()
    t.near(panel.transform.localScale, case[2])
  end
  unit.transform.localScale = Vector3.New(1, 1, 1)

  unit:SetHeadPanelPosition(30, 95)
  unit:SetHeadPanelScale(2, 2)
  unit:FixHeadPanelPositionByScale()
  t.near(panel.transform.localPosition, { 15, 47, 0 })
  unit:SetHeadPanelScale(0, 2)
  t.logs("FixHeadPanelPositionByScale Error", function() unit:FixHeadPanelPositionByScale() end)
  t.near(panel.transform.localPosition, { 15, 47, 0 })

  unit:ReleaseHeadPanel()
  t.equal(unit.headPanel, nil)
  unit:ReleaseHeadPanel()
  unit:SetHeadPanelPosition(1, 1)
  scene:Dispose()
end)

t.case("a unit facing no direction leaves its parts' order alone", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1001, true)
  unit.dir = 0
  unit:Idle()
  unit.MainPartDepthOffset = 7
  unit:MoveTo(Vector2.New(1000, 1000.9))
  t.wait(function() return roles.sheetOf(unit, "body") == "1001_1_0" end, "the art of no direction")
  t.equal(roles.renderer(unit, "body").sortingOrder, 0)
  unit.dir = 3
  t.frames(3)
  t.equal(roles.renderer(unit, "body").sortingOrder, 1008, "the offset, the depth truncated and the body's place")
  unit:MoveTo(Vector2.New(1000, -0.5))
  t.frames(3)
  t.equal(unit.mainPartDepth, 0, "truncated towards zero")
  scene:Dispose()
end)

t.case("parts whose sheets arrive apart end up on one frame", function()
  local scene = roles.scene()
  -- The cape's sheet is loaded already; the body's, which paces the unit, comes later from the server.
  local earlier = scene:CreateUnit(2)
  earlier:SetPart("body", 1001, true)
  earlier.dir = 3
  earlier:PlayAction(3, true, false)
  loaded(earlier)
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1003, true)
  unit:SetPart("cape", 1001, false, 30, 0)
  unit.dir = 3
  unit:PlayAction(3, true, false)
  unit:MoveTo(Vector2.New(1000, 1000))
  loaded(unit)
  for _ = 1, 6 do
    local shot = t.screenshot()
    t.deep({ shot:pixel(665, 350) }, { shot:pixel(635, 350) }, "both parts on one frame")
    t.frames(1)
  end
  scene:Dispose()
end)

t.case("parts that share the main part's sheet show its frame from the first one on", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  dress(unit, 1005)
  unit.dir = 3
  unit:PlayAction(3, true, false)
  loaded(unit)
  for _ = 1, 4 do
    local body = roles.renderer(unit, "body").sprite.name
    t.deep({ roles.renderer(unit, "wing").sprite.name, roles.renderer(unit, "weapon").sprite.name }, { body, body })
    t.frames(1)
  end
  scene:Dispose()
end)

t.case("a main part whose action lists no frames leaves the shared frames to the next part", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  unit:SetPart("body", 1004, true)
  unit:SetPart("cape", 1001, false, 30, 0)
  unit.dir = 3
  unit:PlayAction(3, true, false)
  loaded(unit, "cape")
  local seen = {}
  for _ = 1, 12 do
    seen[roles.renderer(unit, "cape").sprite.name] = true
    t.frames(1)
  end
  t.deep(seen, { ["0"] = true, ["1"] = true, ["2"] = true }, "the cape plays its own three frames")
  scene:Dispose()
end)
