local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image = t.node, stage.at, stage.image

local function toggle(name, x, on)
  return node(name, { at(x, 0, 40, 40), image(1, 1, 1),
    { kind = "Toggle", isOn = on, group = "Group", graphic = "Group/" .. name .. "/Mark", transition = 0 },
    node("Mark", { stage.stretched(-10, -10), image(1, 0, 0) }) })
end

local case = stage.declare("Toggles", {
  node("Group", { at(100, 100, 200, 40), { kind = "ToggleGroup" }, toggle("A", 0, true), toggle("B", 100, false) }),
})

local function changesOf(view, name)
  return stage.record(ViewScriptToggleHelper.GetToggleOnValueChanged_ByName(view, name))
end

case("switching one on switches the other off and moves the mark", function(view)
  local a, b = changesOf(view, "A"), changesOf(view, "B")
  ViewScriptToggleHelper.SetToggleIsOn_ByName(view, "B", true)
  t.deep({ a, b }, { { false }, { true } })
  t.seconds(0.2)
  local shot = t.screenshot()
  shot:expect(120, 120, "FFFFFF")
  shot:expect(220, 120, "FF0000")

  t.click(220, 120)
  t.deep(b, { true, true }, "the last one that is on stays on, and says so")
  t.click(120, 120)
  t.deep(a, { false, true })
end)

case("the group's operations", function(view)
  local G, b = ViewScriptToggleGroupHelper, view:GetToggleByName("B")
  local active = G.ToggleGroup_ActiveToggles_ByName(view, "Group")
  b.isOn = true
  t.deep({ #active, active[0].name }, { 1, "B" })
  G.ToggleGroup_SetAllTogglesOff_ByName(view, "Group")
  t.equal(#active, 0)
  t.equal(G.GetToggleGroupAllowSwitchOff_ByName(view, "Group"), false)

  G.ToggleGroup_UnregisterToggle_ByName(view, "Group", b)
  t.ok(b.group)
  t.raises("not a member", G.ToggleGroup_NotifyToggleOn_ByName, view, "Group", b)
  t.raises("not a member", G.ToggleGroup_NotifyToggleOn_ByName, view, "Group", nil)
end)

case("a listener may fail or drop its event", function(view)
  local a = view:GetToggleByName("A")
  a.onValueChanged:AddListener(function()
    a.onValueChanged = nil
    error("broken listener")
  end)
  t.raises("broken listener", ViewScriptToggleGroupHelper.ToggleGroup_SetAllTogglesOff_ByName, view, "Group")
  a.isOn = true
  a.isOn = false
  t.equal(a.isOn, true, "the group's rule is back")
end)
