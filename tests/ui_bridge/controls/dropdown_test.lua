local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched = t.node, stage.at, stage.image, stage.stretched

local function dropdown(name, y, options)
  local list = { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 150 } }
  local item = name .. "/Template/Viewport/Content/Item"
  return node(name, { at(100, y, 200, 30), image(1, 1, 1),
    { kind = "Dropdown", template = name .. "/Template", captionText = name .. "/Caption", itemText = item .. "/Label", options = options },
    node("Caption", { stretched(-10), stage.label() }),
    node("Template", { list, image(0, 1, 0), node("Viewport", { stretched(), node("Content", { at(0, 0, 200, 30),
      node("Item", { at(0, 0, 200, 30), { kind = "Toggle", graphic = item .. "/Mark" },
        node("Mark", { at(180, 10, 10, 10), image(0, 0, 1) }), node("Label", { stretched(-10), stage.label() }) }) }) }) }) })
end

t.atlas("marks", { green = { 8, 8, "00FF00" }, blue = { 8, 8, "0000FF" } })
local case = stage.declare("Dropdowns", {
  dropdown("Pick", 100),
  dropdown("Low", 680, { { text = "低" }, { text = "高" } }),
  node("Cover", { at(100, 130, 400, 200), image(1, 0, 0), { kind = "Button" } }),
  node("Green", { at(1000, 20, 8, 8), { kind = "Image", sprite = "marks.kui:green" } }),
  node("Blue", { at(1020, 20, 8, 8), { kind = "Image", sprite = "marks.kui:blue" } }),
  node("Shown", { at(1000, 100, 20, 20), { kind = "Image" } }),
})

local function listOf(view, name)
  return view:GetDropdownByName(name).transform:Find("Dropdown List")
end

local function filled(view)
  ViewScriptDropdownHelper.Dropdown_AddOptions_ByName(view, "Pick", { "一", "二", "三" })
  return view:GetDropdownByName("Pick")
end

case("it opens above the view and reports the picked item", function(view)
  local pick = filled(view)
  local picked = {}
  view:DropdownAddOnValueChanged("Pick", function(_, _, index, caption) picked[#picked + 1] = { index, caption } end)
  t.click(200, 115)
  t.equal(listOf(view, "Pick"):Find("Viewport/Content").childCount, 4)
  local shot = t.screenshot("dropdown")
  shot:expect(250, 210, "00FF00")
  shot:expect(250, 230, "FF0000")
  shot:expect(285, 145, "0000FF")

  t.click(200, 205)
  t.deep(picked, { { 2, "三" } })
  t.equal(listOf(view, "Pick"), nil)
  ViewScriptDropdownHelper.Dropdown_ClearOptions_ByName(view, "Pick")
  t.deep({ pick.value, pick.captionText.text }, { 2, "" })
end)

case("a click outside closes it and goes no further", function(view)
  local clicks = stage.record(view:GetButtonByName("Cover").onClick)
  filled(view):Show()
  t.click(400, 200)
  t.equal(listOf(view, "Pick"), nil)
  t.equal(#clicks, 0)
  t.click(400, 200)
  t.equal(#clicks, 1)
end)

case("keys work it, and at the screen's edge it opens upwards", function(view)
  local low = view:GetDropdownByName("Low")
  low:Hide()
  t.key("Return")
  t.screenshot():expect(250, 660, "00FF00")
  t.key("Escape")
  t.equal(listOf(view, "Low"), nil)
  t.input("key Return", "key Down", "key Return")
  t.equal(low.captionText.text, "高")
end)

case("the option list and its records are shared", function(view)
  local D, pick = ViewScriptDropdownHelper, view:GetDropdownByName("Pick")
  local option = DropdownOption.New("old")
  D.Dropdown_AddOptions_ByName(view, "Pick", { option })
  local options = D.GetDropdownOptions_ByName(view, "Pick")
  D.Dropdown_AddOptions_ByName(view, "Pick", options)
  option.text = "new"
  D.SetDropdownValue_ByName(view, "Pick", 99)
  t.deep({ #options, pick.value, pick.captionText.text }, { 2, 1, "new" })

  t.ok(not pcall(D.Dropdown_AddOptions_ByName, view, "Pick", nil))
  t.ok(not pcall(D.SetDropdownOptions_ByName, view, "Pick", nil))
  t.raises("invalid arguments to method: ViewScriptDropdownHelper.Dropdown_AddOptions_ByOrgin", D.Dropdown_AddOptions_ByOrgin, view, "Pick", {})
  t.equal(#pick.options, 2)
  pick.template = nil
  t.allowError("needs a template")
  D.Dropdown_Show_ByName(view, "Pick")
  t.equal(listOf(view, "Pick"), nil)
end)

case("a list of sprites gives options without text, which the caption image shows", function(view)
  local D = ViewScriptDropdownHelper
  local shown, changes = view:GetImageByName("Shown"), stage.record(view:GetDropdownByName("Pick").onValueChanged)
  D.SetDropdownCaptionImage_ByName(view, "Pick", shown)
  local sprites = { view:GetImageByName("Green").sprite, view:GetImageByName("Blue").sprite }
  D.Dropdown_AddOptions_ByPath(view, "Pick", sprites)
  local options = D.GetDropdownOptions_ByName(view, "Pick")
  t.deep({ #options, options[0].text, options[1].sprite, shown.sprite }, { 2, nil, sprites[2], sprites[1] })
  D.SetDropdownValue_ByOrgin(view, "", "Pick", 1)
  t.deep(changes, { 1 })
  t.screenshot():expect(1010, 110, "0000FF")
end)
