local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

views.screen("TweenView", {
  element("Card", { { kind = "Image" }, { kind = "CanvasGroup" } }),
  box("Goal", 300, 100, 10, 10, { { kind = "Text" } }),
})

views.case("tweens reach their ends while the game is paused", "TweenView", function(view)
  local card = view:GetTransform("Card")
  Clock.scale = 0
  view:TweenMoveToLocalPosByName("Card", "Goal", 0.1)
  view:TweenResize("Card", 20, 30, 0.1)
  view:TweenGroupAlpha(card, 0.25, 0.1)
  view:TweenFade("Goal", 0.5, 0.1)
  t.frames(10)
  Clock.scale = 1
  t.near(card.localPosition, { 940, 460, 0 })
  t.near(card.sizeDelta, { 20, 30 })
  t.near(view:GetCanvasGroupByName("Card").alpha, 0.25)
  t.near(view:GetTextByName("Goal").color.a, 0.5)
end)

views.case("a scaled element ends at z = 0 and still takes clicks", "TweenView", function(view)
  local handler, calls = t.spy()
  view:AddClickByPath("Card", handler)
  view:TweenScale("Card", 2, 2, 0.1)
  t.seconds(0.2)
  t.near(view:GetTransform("Card").localScale, { 2, 2, 0 })
  t.click(720, 360)
  t.equal(#calls, 1)
end)

views.case("a yoyo runs until it is killed, or its view goes", "TweenView", function(view)
  local card = view:GetTransform("Card")
  local tween = view:TweenMoveYoyo("Card", 60, 1, 0.5)
  t.seconds(0.75)
  t.near(card.anchoredPosition, { 30, 0 }, 5)
  view:KillGlider(tween)
  local x = card.localPosition.x
  t.frames(5)
  t.equal(card.localPosition.x, x)

  tween = view:TweenMoveYoyo("Card", 60, 0, 0.1)
  view:TweenRectAlphaYoyoPlay("Card", 1, 0.2, 0.1)
  t.near(view:GetImageByName("Card").color.a, 0.2)
  view:Hide()
  t.seconds(0.6)
  view:KillGlider(tween)
  view:KillGlider(nil)
end)

views.case("a yoyo pauses the tweens that target its element", "TweenView", function(view)
  view:GliderDoRotateByName("Card", 0, 0, 90, 0.1)
  view:TweenMoveYoyo("Card", 1, 1, 1)
  t.seconds(0.2)
  t.near(view:GetTransform("Card").eulerAngles, { 0, 0, 0 })
end)

views.case("HolonTweenMove replaces its earlier move, and a path visits its waypoints", "TweenView", function(view)
  local card = view:GetTransform("Card")
  view:HolonTweenMove(card, 500, 500, 0.5)
  view:HolonTweenMove(card, 10, 20, 0.1)
  view:GliderDoPath("Goal", { 1, 2 }, { 3, 4 }, { 0, 0 }, 0.2, 1)
  t.seconds(0.6)
  t.near(card.localPosition, { 10, 20, 0 })
  t.near(view:GetTransform("Goal").localPosition, { 2, 4, 0 })
  t.equal(pcall(view.GliderDoPath, view, "Goal", { 1, 2 }, { 3 }, { 0, 0 }, 1, 0), false)
end)

views.case("a miss makes no tween", "TweenView", function(view)
  t.equal(view:TweenMove("x", 0, 0, 1), nil)
  for _, miss in ipairs {
    { "TweenGroupAlpha error, string.IsNullOrEmpty(path)", "TweenGroupAlpha", "", 0, 1 },
    { "Can not find CanvasGroup Path:Goal", "TweenGroupAlpha", "Goal", 0, 1 },
    { "Can not find CanvasGroup, tsf is null", "TweenGroupAlphaByOPath", "Goal", "", 0, 1 },
    { "Can not find Text Path:Card", "TweenFade", "Card", 0, 1 },
    { "FixedTweenMove Can not find Path:x", "FixedTweenMove", "x", 0, 0, 1 },
  } do
    t.equal(t.logs(miss[1], view[miss[2]], view, unpack(miss, 3)), nil)
  end
  t.logs("Can not find Name: Card  TargetName : ", view.PositionMoveTo, view, view:GetTransform("Card"), nil, 1)
end)
