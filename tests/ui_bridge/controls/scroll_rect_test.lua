local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched = t.node, stage.at, stage.image, stage.stretched

local case = stage.declare("Scrolling", {
  node("Scroll", { at(100, 100, 200, 200), image(0.5, 0.5, 0.5),
    { kind = "ScrollRect", content = "Scroll/Viewport/Content", viewport = "Scroll/Viewport", verticalScrollbar = "Scroll/Bar" },
    node("Viewport", { stretched(), { kind = "RectMask2D" },
      node("Content", { at(0, 0, 600, 2200), image(1, 1, 1),
        node("Row", { at(0, 140, 100, 40), image(1, 0, 0), { kind = "Button" } }) }) }),
    node("Bar", { at(180, 0, 20, 200), image(0, 0, 0), { kind = "Scrollbar", direction = 2, handleRect = "Scroll/Bar/Thumb" },
      node("Thumb", { stretched(), image(0, 0, 1) }) }) }),
})

local function offset(view)
  return view:GetScrollRectByName("Scroll").content.anchoredPosition
end

case("a drag moves content and bar, coasts on, and is no click", function(view)
  local clicks = stage.record(view:GetButtonByName("Row").onClick)
  t.input("down 150 260", "move 150 230", "move 150 200", "move 150 160")
  t.near(offset(view), { 0, 100 }, 0.01)
  t.near(view:GetScrollbarByName("Bar").value, 0.95)
  t.input("up 150 160")
  t.frames(10)
  t.ok(offset(view).y > 130, "it coasts")
  t.equal(#clicks, 0)
  t.screenshot("scroll")

  ViewScriptScrollRectHelper.ScrollRect_StopMovement_ByName(view, "Scroll")
  local rest = offset(view)
  local moves = stage.record(view:GetScrollRectByName("Scroll").onValueChanged)
  t.frames(5)
  t.near(offset(view), rest)
  t.equal(#moves, 0)
end)

case("past an edge each movement type has its way", function(view)
  local scroll = view:GetScrollRectByName("Scroll")
  scroll.inertia = false
  Clock.scale = 0
  for _, row in ipairs({ { 1, -43.137, 0 }, { 2, 0, 0 }, { 0, -100, -100 } }) do
    scroll.movementType = row[1]
    t.input("down 250 150", "move 250 250")
    t.near(offset(view).y, row[2], 0.01)
    t.input("up 250 250")
    t.frames(60)
    t.near(offset(view).y, row[3], 0.01)
  end
  Clock.scale = 1
end)

case("scripts, the bar and the wheel set the position", function(view)
  local S = ViewScriptScrollRectHelper
  local moves = stage.record(S.GetScrollRectOnValueChanged_ByName(view, "Scroll"))
  view:GetScrollbarByName("Bar").value = 0.5
  S.SetScrollRectNormalizedPosition_X_ByName(view, "Scroll", 0.25)
  t.near(offset(view), { -100, 1000 }, 0.01)
  t.frames(2)
  t.equal(#moves, 1)
  t.near(moves[1], { 0.25, 0.5 })

  S.SetScrollRectScrollSensitivity_ByName(view, "Scroll", 10)
  t.input("move 150 150", "wheel -3")
  t.near(offset(view), { -100, 1030 }, 0.01)

  t.equal(S.GetScrollRectLayoutPriority_ByName(view, "Scroll"), -1)
  S.SetScrollRectContent_ByName(view, "Scroll", nil)
  t.equal(S.ScrollRect_IsActive_ByName(view, "Scroll"), false)
  t.drag(150, 250, 150, 150)
end)

case("a bar that is not needed hides and gives its room back", function(view)
  local scroll = view:GetScrollRectByName("Scroll")
  scroll.verticalScrollbarVisibility, scroll.verticalScrollbarSpacing = 2, 5
  t.frames(2)
  t.near(scroll.viewport.rect.width, 175)
  scroll.content.sizeDelta = Vector2.New(100, 100)
  t.frames(2)
  t.equal(scroll.verticalScrollbar.holon.active, false)
  t.near(scroll.viewport.rect.width, 200)
end)
