local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

t.atlas("bossatlas", {
  c0 = { 40, 10, "FF0000" }, c1 = { 40, 10, "00FF00" }, c2 = { 40, 10, "0000FF" }, c3 = { 40, 10, "FFFF00" },
})
local COLORS = { "c0", "c1", "c2", "c3" }

local function bar(name)
  return box(name, 0, 0, 346, 20, { { kind = "Image", type = 3, fillMethod = 0 } })
end

views.screen("BossView", {
  element("Boss", {
    {
      kind = "BossBloodstrip", Obj = "Boss/Marker", currentBar = "Boss/Top", middleBar = "Boss/Middle",
      nextBar = "Boss/Next", countText = "Boss/Count", bloodText = "Boss/Blood",
    },
    bar("Next"), bar("Middle"), bar("Top"),
    box("Marker", 0, 0, 4, 20, {}),
    element("Count", { { kind = "Text" } }),
    element("Blood", { { kind = "Text" } }),
  }),
  element("Glide", {
    active = false,
    { kind = "CanvasGroup", alpha = 0 },
    { kind = "AtkGlide", Text1 = "Glide/Value", Text2 = "Glide/Plus" },
    element("Value", { { kind = "Text" } }),
    element("Plus", { { kind = "Text" } }),
  }),
})

local Strip = {}
Strip.__index = Strip

local function strip(view)
  local self = setmetatable({ view = view }, Strip)
  for _, name in ipairs { "Next", "Middle", "Top" } do self[name] = view:GetImageByName(name) end
  self.marker = view:GetTransform("Boss/Marker")
  return self
end

function Strip:init(health, perBar, colors)
  self.view:SetBossHpInitByOrgin("", "Boss", health, 50000, perBar or 10000, colors or COLORS, "bossatlas.kui", 0, 0.05,
    0.96)
  t.wait(function() return self.Top.sprite.name ~= "" end, "the bar sprites")
end

function Strip:change(last, health) self.view:SetBossHpChangeBloodByOrgin("", "Boss", last, health, 50000) end

function Strip:count() return self.view:GetTextByName("Count").text end

function Strip:sprite(name) return self[name].sprite.name end

function Strip:shown(name) return self[name].holon.active end

-- The place of each bar among the strip's children.
function Strip:order()
  return { self.Next.transform:GetSiblingIndex(), self.Middle.transform:GetSiblingIndex(),
    self.Top.transform:GetSiblingIndex() }
end

views.case("the strip starts with a full top bar, an empty one only at no health", "BossView", function(view)
  local boss = strip(view)
  local cases = {
    { 35000, "x4", 0.5, "c3", "c2" },
    { 30000, "x3", 1, "c2", "c1" },
    { 95000, "x10", 0.5, "c1", "c0" },
    { 10000, "x1", 1, "c0", nil },
    { 0, "x0", 0, "c0", nil },
  }
  for _, case in ipairs(cases) do
    local health, count, fill, top, next = unpack(case)
    boss:init(health)
    t.equal(boss:count(), count, health)
    t.near(boss.Top.fillAmount, fill)
    t.equal(boss:sprite("Top"), top, health)
    t.equal(boss:shown("Next"), next ~= nil, health)
    if next then t.equal(boss:sprite("Next"), next, health) end
    t.equal(boss:shown("Middle"), false)
    t.equal(view:GetTextByName("Blood").text, health .. "/50000")
  end

  t.expectError("InitBlood", 2)
  boss:init(35000)
  -- The bars take their sprites' size: the top one covers the left half of the one beneath.
  local shot = t.screenshot("strip")
  shot:expect(630, 360, "FFFF00")
  shot:expect(650, 360, "0000FF")
  view:SetBossHpInitByOrgin("", "Boss", 5, 50000, 10000, {}, "bossatlas.kui", 0, 0.05, 0.96)
  view:SetBossHpInitByOrgin("", "Boss", 5, 50000, 0, COLORS, "bossatlas.kui", 0, 0.05, 0.96)
  t.equal(boss:count(), "x4")
  t.raises("BossBloodstrip", function() view:SetBossHpInitByOrgin("", "Glide", 5, 9, 1, COLORS, "", 0, 0, 1) end)
end)

views.case("a quick loss drops the top bar at once and leaves a trailing bar behind", "BossView", function(view)
  local boss = strip(view)
  boss:init(32000)
  boss:change(32000, 27000)
  t.deep(boss:order(), { 0, 1, 2 })
  t.frames(1)
  t.near(boss.Top.fillAmount, 1)
  t.equal(boss:sprite("Top"), "c2")
  t.equal(boss:count(), "x3")
  t.deep(boss:order(), { 0, 2, 1 })
  t.frames(1)
  t.near(boss.Top.fillAmount, 0.7)
  t.ok(boss.Middle.fillAmount < 0.2 and boss:shown("Middle"), "the trailing bar runs on")
  t.equal(boss.marker.holon.active, true)
  t.near(boss.marker.localPosition.x, boss.Middle.fillAmount * 346)
  t.wait(function() return not boss:shown("Middle") end, "the trailing bar to run out")
  t.deep(boss:order(), { 0, 1, 2 })
  t.equal(view:GetTextByName("Blood").text, "27000/50000")
end)

views.case("a strip whose marker has gone runs the same", "BossView", function(view)
  local boss = strip(view)
  view:DestroyHolon("Boss/Marker", 0)
  t.frames(1)
  boss:init(32000)
  boss:change(32000, 27000)
  t.wait(function() return not boss:shown("Middle") end, "the trailing bar to run out")
  t.near(boss.Top.fillAmount, 0.7)
end)

views.case("other changes glide, crossing bars on the way", "BossView", function(view)
  local boss = strip(view)
  boss:init(35000)
  boss:change(35000, 20000)
  t.frames(1)
  t.near(boss.Top.fillAmount, 0.35)
  t.equal(boss:shown("Middle"), false)
  t.near(boss.marker.localPosition.x, 0.35 * 346)
  t.wait(function() return boss:count() == "x3" end, "the crossing")
  t.equal(boss:sprite("Top"), "c2")
  t.seconds(3)
  t.ok(boss.Top.fillAmount < 0.001, "the top bar ends empty")
  t.equal(boss.marker.holon.active, false)

  -- A gain past the top rolls over into the next colour from an empty bar.
  boss:init(15000)
  boss:change(15000, 22000)
  t.wait(function() return boss:count() == "x3" end, "the roll-over")
  t.equal(boss:sprite("Top"), "c2")
  t.equal(boss:sprite("Next"), "c1")
  t.seconds(2)
  t.near(boss.Top.fillAmount, 0.2)
end)

views.case("a roll-up counts to its sum, slides its label out and goes", "BossView", function(view)
  local glide = view:GetAtkGlide("Glide")
  local value, plus = view:GetTextByName("Value"), view:GetTextByName("Plus")
  view:SetAtkGlide("Glide", 980, 25, 2, 17, 21, 115)
  t.equal(value.text, "980")
  t.equal(plus.text, "+25")
  t.seconds(0.3)
  local midway = tonumber(value.text)
  t.ok(midway > 980 and midway < 1005, "the number rolls")
  t.near(view:GetCanvasGroupByName("Glide").alpha, 1)
  -- A running roll-up takes new values without starting again.
  view:SetAtkGlide("Glide", 1, 1, 2, 17, 21, 115)
  t.seconds(0.25)
  t.equal(value.text, "1005")
  t.seconds(0.55)
  t.near(plus.transform.localPosition, { -5, -6, 0 })
  t.equal(glide.holon ~= nil, true)
  t.seconds(1.1)
  t.equal(pcall(function() return glide.holon end), false)
end)
