local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched = t.node, stage.at, stage.image, stage.stretched

local case = stage.declare("Sliders", {
  node("Slider", { at(100, 100, 200, 20), image(1, 1, 1),
    { kind = "Slider", maxValue = 10, wholeNumbers = true, fillRect = "Slider/Fill", handleRect = "Slider/Handle", transition = 0 },
    node("Fill", { stretched(), image(0, 1, 0) }), node("Handle", { stretched(20, 0), image(1, 0, 0) }) }),
  node("Bar", { at(100, 200, 200, 20), image(1, 1, 1), { kind = "Scrollbar", handleRect = "Bar/Thumb", transition = 0 },
    node("Thumb", { stretched(), image(0, 0, 1) }) }),
})

case("the value is clamped and rounded, and reports each change once", function(view)
  local S = ViewScriptSliderHelper
  local values = stage.record(S.GetSliderOnValueChanged_ByName(view, "Slider"))
  S.SetSliderValue_ByName(view, "Slider", 3.6)
  S.SetSliderValue_ByName(view, "Slider", 4)
  S.SetSliderMaxValue_ByName(view, "Slider", 2)
  S.SetSliderWholeNumbers_ByName(view, "Slider", false)
  S.SetSliderValue_ByName(view, "Slider", 0.1)
  S.SetSliderValue_ByName(view, "Slider", 0.1)
  S.SetSliderValue_ByName(view, "Slider", 0 / 0)
  t.equal(#values, 4)
  t.near(values, { 4, 2, 0.1, 0 })
end)

case("a drag moves the handle and the fill; keys step", function(view)
  t.drag(105, 110, 245, 300)
  t.equal(view:GetSliderByName("Slider").value, 7)
  local shot = t.screenshot("slider")
  shot:expect(200, 110, "00FF00")
  shot:expect(240, 110, "FF0000")
  shot:expect(270, 110, "FFFFFF")
  t.key("Left")
  t.equal(view:GetSliderByName("Slider").value, 6)
end)

case("setting the direction turns the layout", function(view)
  ViewScriptSliderHelper.Slider_SetDirection_ByName(view, "Slider", 2, true)
  local slider = view:GetSliderByName("Slider")
  t.near(slider.transform.sizeDelta, { 20, 200 })
  t.near(slider.handleRect.sizeDelta, { 0, 20 })
  slider.value, slider.direction = 3, 3
  t.near(slider.handleRect.anchorMin, { 0, 0.7 })
end)

case("a scroll bar pages, drags and steps", function(view)
  local bar = view:GetScrollbarByName("Bar")
  t.click(290, 210)
  t.near(bar.value, 0.25)
  t.input("down 230 210", "wait 60", "up 230 210")
  t.frames(60)
  t.near(bar.value, 0.75, "paging stops under the pointer")
  t.drag(225, 210, 185, 210)
  t.near(bar.value, 0.5)
  t.screenshot():expect(200, 210, "0000FF")

  local values = stage.record(bar.onValueChanged)
  bar.value = 0.4
  ViewScriptScrollbarHelper.SetScrollbarNumberOfSteps_ByName(view, "Bar", 3)
  t.key("Right")
  t.near(values, { 0.4, 0.5, 1 })
end)
