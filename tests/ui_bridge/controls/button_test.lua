local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image = t.node, stage.at, stage.image

t.atlas("looks", { plain = { 8, 8, "00FF00" }, down = { 8, 8, "0000FF" } })
local case = stage.declare("Buttons", {
  node("Left", { at(100, 100, 100, 40), image(1, 1, 1),
    { kind = "Button", colors = { highlightedColor = { 1, 1, 0, 1 }, pressedColor = { 1, 0, 0, 1 }, disabledColor = { 0, 0, 1, 1 } } } }),
  node("Right", { at(300, 100, 100, 40), { kind = "Image", sprite = "looks.kui:plain" },
    { kind = "Button", transition = 2, spriteState = { pressedSprite = "looks.kui:down" } } }),
  node("Panel", { at(100, 300, 100, 40), { kind = "CanvasGroup" },
    node("Below", { stage.stretched(), image(1, 1, 1), { kind = "Animator" }, { kind = "Button", transition = 3 } }) }),
})

local function clicksOf(view, name)
  return stage.record(view:GetButtonByName(name).onClick)
end

case("a button tints through its states and clicks on release", function(view)
  local clicks = clicksOf(view, "Left")
  local function expectAfter(line, color)
    t.input(line)
    t.seconds(0.2)
    t.screenshot():expect(150, 120, color)
  end
  expectAfter("move 150 120", "FFFF00")
  expectAfter("down 150 120", "FF0000")
  t.equal(#clicks, 0)
  expectAfter("up 150 120", "FFFF00")
  expectAfter("move 600 600", "FFFFFF")
  t.input("down 150 120", "up 350 120")
  t.equal(#clicks, 1, "a release elsewhere is no click")

  ViewScriptButtonHelper.SetButtonInteractable_ByName(view, "Left", false)
  t.click(150, 120)
  expectAfter("move 150 120", "0000FF")
  t.equal(#clicks, 1)
end)

case("the other transitions swap the sprite and set triggers; a group locks", function(view)
  t.input("down 350 120")
  t.screenshot():expect(350, 120, "0000FF")
  t.input("up 350 120")
  t.screenshot():expect(350, 120, "00FF00")

  local animator = ViewScriptButtonHelper.GetButtonAnimator_ByName(view, "Below")
  animator.transform.parent:GetComponent("CanvasGroup").interactable = false
  t.ok(animator:IsTriggerSet("Disabled") and not animator:IsTriggerSet("Normal"))
  t.equal(ViewScriptButtonHelper.Button_IsInteractable_ByName(view, "Below"), false)
  t.equal(ViewScriptButtonHelper.GetButtonInteractable_ByName(view, "Below"), true)
end)

case("keys move the selection and submit", function(view)
  local S = ViewScriptSelectableHelper
  local right, below = clicksOf(view, "Right"), clicksOf(view, "Below")
  S.Selectable_Select_ByName(view, "Left")
  t.input("key Right", "key Return")
  t.equal(#right, 1)
  t.equal(S.Selectable_FindSelectable_ByName(view, "Left", { 0, -1, 0, 9 }).name, "Below")
  t.equal(S.Selectable_FindSelectableOnLeft_ByName(view, "Left"), nil)

  local navigation = S.GetSelectableNavigation_ByName(view, "Right")
  navigation.mode, navigation.upTarget = 4, view:GetButtonByName("Below")
  S.SetSelectableNavigation_ByName(view, "Right", navigation)
  navigation.upTarget = nil
  t.input("key Left", "key Up", "key Return")
  t.deep({ #right, #below }, { 1, 1 })
end)

case("scripts hand in events", function(view)
  local B, clicks = ViewScriptButtonHelper, clicksOf(view, "Left")
  B.Button_OnPointerClick_ByName(view, "Left", stage.pointer(1))
  t.ok(not pcall(B.Button_OnPointerClick_ByName, view, "Left", nil))
  t.equal(#clicks, 0)
  B.Button_OnPointerClick_ByName(view, "Left", stage.pointer())
  B.Button_OnSubmit_ByName(view, "Left", nil)
  t.equal(#clicks, 2)
  t.frames(4)
  t.ok(select(2, t.screenshot():pixel(150, 120)) < 128, "a submit shows the press")
  t.seconds(0.3)
  t.screenshot():expect(150, 120, "FFFFFF")
end)

case("the list of all controls is live, and triggers are shared", function(view)
  local S = ViewScriptSelectableHelper
  local all = S.GetSelectableAllSelectables()
  t.equal(#all, 3)
  S.SetSelectableEnabled_ByName(view, "Left", false)
  t.equal(#all, 2)
  t.equal(S.GetSelectableAllSelectables(), all)

  local triggers = S.GetSelectableAnimationTriggers_ByName(view, "Left")
  S.SetSelectableAnimationTriggers_ByName(view, "Right", triggers)
  t.equal(S.GetSelectableAnimationTriggers_ByName(view, "Right"), triggers)
end)
