local t = require "testing"
local views = require "ui.views"

local DIR = "res/android/assets/action/2/1001/"
-- A one-tile map for the scene.
t.bundle("res/android/resources/map/thumbnails/preview.kmap", { { "preview.png", t.png(2, 2, "000000") } })
t.bundle("res/android/resources/map/tiles/preview/0_0.kmap", { { "0_0.png", t.png(2, 2, "000000") } })


-- Two 20 × 20 frames, red and green, each with its left half in a darker shade so that mirroring shows.
for _, direction in ipairs { 3, 5 } do
  t.bundle(DIR .. "1001_4_" .. direction .. ".ab", {
    { "1001_4_" .. direction .. "_tex_rgb.png", t.png(40, 20, "FF0000", {
      { 0, 0, 10, 20, "800000" }, { 20, 0, 20, 20, "00FF00" }, { 20, 0, 10, 20, "008000" } }) },
    { "1001_4_" .. direction .. "_txt.txt", "red;0;0;20;20;0.5;0.5\r\ngreen;20;0;20;20;0.5;0.5\r\n" },
  })
end

views.screen("PortraitView", { views.element("Portrait", { { kind = "AnimatorViewScript" } }) })

local function portrait(view) return view:GetChildComponent("Portrait", "AnimatorViewScript") end

views.case("an animation plays in the view, mirrored for the left-facing directions", "PortraitView", function(view)
  local preview = portrait(view)
  local function halves(name, offset)
    local shot = t.screenshot(name)
    local left, right = { shot:pixel(640 - offset, 360) }, { shot:pixel(640 + offset, 360) }
    return left[1] + left[2], right[1] + right[2]
  end
  preview:SetAnimation(1001, 4, 3, true)
  -- The offset's scale replaces the animation's own, mirroring included.
  preview:SetOffset(0, 0, 4)
  t.wait(function() return t.screenshot():pixel(610, 360) ~= 0 end, "the frames")
  local left, right = halves("facing right", 30)
  t.ok(left > 0 and left < right, "the darker half lies left")

  preview:SetAnimation(1001, 4, 7, true)
  t.frames(2)
  left, right = halves("facing left", 5)
  t.ok(right > 0 and left > right, "the darker half lies right")
end)

views.case("a completion is told once, and missing rows change nothing", "PortraitView", function(view)
  local preview = portrait(view)
  local record, calls = t.spy()
  preview:SetPlayCompleteCallback(function(animator) record(animator ~= nil) error("told") end)
  -- The error goes to the engine's log, which a running client keeps silent.
  preview:SetAnimation(1001, 4, 5, false)
  t.wait(function() return #calls == 1 end, "the end of the play")
  preview:SetAnimation(1001, 4, 5, false)
  t.seconds(0.5)
  t.equal(#calls, 1)

  t.expectError("Animator viewscript set animation failed, res 77 not exist")
  t.expectError("set animation error at res 1001 action 9")
  preview:SetAnimation(77, 4, 5, false)
  preview:SetAnimation(1001, 9, 5, false)
  preview:SetRendererRaycastTarget(true)
end)

t.table("ActionResCFG", { { "ID", "MaxFrame", "Frames" }, { 10, 2, "0|1" }, { 11, 2, "0|1" } })
t.table("RoleResCFG", { { "ID", "Type", "Actions" }, { 1001, 2, "1|11,4|10" } })
for _, direction in ipairs { 5 } do
  t.bundle(DIR .. "1001_1_" .. direction .. ".ab", {
    { "1001_1_" .. direction .. "_tex_rgb.png", t.png(40, 20, "FF00FF", { { 20, 0, 20, 20, "FF00FF" } }) },
    { "1001_1_" .. direction .. "_txt.txt", "a;0;0;20;20;0.5;0.5\r\nb;20;0;20;20;0.5;0.5\r\n" },
  })
end
views.screen("DressingView", {
  views.box("First", -400, 0, 300, 200, { { kind = "UnitViewScript" } }),
  views.box("Second", 0, 0, 300, 200, { { kind = "UnitViewScript" } }),
  views.box("Hidden", 0, 0, 64, 64, { active = false, { kind = "UnitViewScript" } }),
})

views.case("a preview draws its own unit into a square texture, apart from the world", "DressingView", function(view)
  local first = view:GetChildComponent("First", "UnitViewScript")
  local second = view:GetChildComponent("Second", "UnitViewScript")
  first:CheckInited()
  second:CheckInited()
  t.equal(second.holon.active, false)
  t.near(view:GetTransform("Second").sizeDelta, { 512, 512 })
  t.equal(second.renderTexture.width, 512)
  local camera = second.holon:GetComponent("Camera")
  t.equal(camera.orthographicSize, 256)
  t.equal(camera.nearClipPlane - view:GetTransform("First").holon:GetComponent("Camera").nearClipPlane, 1)
  t.near(camera.farClipPlane - camera.nearClipPlane, 0.6)

  second:SetViews(1001, 0, 0)
  second:PlayAction(1, 0, 1)
  second:SetOffset(100, 0)
  t.equal(second.holon.active, true)
  t.equal(second.unit.dir, 5)
  t.wait(function() return t.screenshot():pixel(740, 360) == 255 end, "the unit in the preview")
  t.screenshot("preview"):expect(640, 360, "000000")

  local unit = second.unit
  view:DestroyHolon("Second", 0)
  t.frames(2)
  t.equal(unit.transform, nil)
  t.screenshot("gone"):expect(740, 360, "000000")

  -- Without a unit a preview does nothing.
  first.unit = nil
  first:SetViews(1001, 0, 0)
  first:PlayAction(1, 0, 1)
  first:PlayActionAnim(1, true, 0, 1, nil, false)
  first:SetOffset(1, 1)
  t.frames(2)
end)

views.case("a preview may show a unit of the scene, and disposes it when it goes", "DressingView", function(view)
  local scene = GameApp.CreateScene(1, "preview", 256, 256)
  -- A hidden preview waits for its first operation, so the id can be set before.
  local preview = view:GetChildComponent("Hidden", "UnitViewScript")
  preview.UnitId = 7
  preview:CheckInited()
  t.equal(scene:GetUnit(7), preview.unit)
  local unit = preview.unit
  t.equal(unit.transform.parent, preview.transform)
  view:DestroyHolon("Hidden", 0)
  t.frames(2)
  t.equal(unit.transform, nil)
  t.equal(scene:GetUnit(7), nil)
  scene:Dispose()
end)
