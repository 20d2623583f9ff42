local t = require "testing"
local views = require "ui.views"

local DIR = "res/android/assets/action/2/1001/"

t.table("ActionResCFG", { { "ID", "MaxFrame", "Frames" }, { 10, 2, "0|1" } })
t.table("RoleResCFG", { { "ID", "Type", "Actions" }, { 1001, 2, "4|10" } })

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
