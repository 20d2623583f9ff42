local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched, label = t.node, stage.at, stage.image, stage.stretched, stage.label

local function hidden(element)
  element.active = false
  return element
end

t.atlas("cellatlas", { star = { 10, 10, "FFFF00" } })

-- Each page is as wide as the view, so that a position of 0.5 shows the middle page of three.
local case = stage.declare("Grids", {
  node("Pages", { at(100, 100, 200, 200), image(0.5, 0.5, 0.5),
    { kind = "ScrollRect", content = "Pages/Content", vertical = false, inertia = false },
    { kind = "GridScrollRectHelper", srect = "Pages", LayoutTransform = "Pages/Content", ItemBlueprint = "Cell",
      PageToggleGroup = "Dots", toggleBlueprint = "Dots/Dot", LeftArrow = "Left", RightArrow = "Right" },
    node("Content", { { kind = "RectTransform", anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0, 1 } },
      { kind = "GridLayoutGroup", cellSize = { 200, 20 } } }) }),
  hidden(node("Cell", { at(0, 0, 200, 20), image(1, 1, 1), { kind = "Griditem" },
    node("Label", { stretched(), label() }), node("Mark", { at(0, 0, 10, 10), image(1, 0, 0) }) })),
  node("Dots", { at(100, 320, 200, 20), { kind = "ToggleGroup" }, { kind = "HorizontalLayoutGroup" },
    node("Dot", { at(0, 0, 20, 20), image(0, 0, 1), { kind = "Toggle" } }) }),
  node("Left", { at(60, 180, 30, 30), image(0, 1, 0) }),
  node("Right", { at(310, 180, 30, 30), image(0, 1, 0) }),
})

local function position(view) return view:GetScrollRectByName("Pages").horizontalNormalizedPosition end

local function active(view, name) return view:GetRectTransform(name).holon.active end

-- Drags the content `distance` units to the left, and lets go.
local function dragBy(distance)
  t.input("down 200 200", "move 210 200", ("move %g 200"):format(200 - distance), ("up %g 200"):format(200 - distance))
end

case("cells and page toggles follow the count, and a drag snaps to the nearest page", function(view)
  local pages = {}
  view:AddGridScrollRectHelperOnEndDrag("Pages", function(owner, page)
    t.equal(owner, view)
    pages[#pages + 1] = page
  end)
  view:SetGridScrollItemLayout("Pages", 25, "")
  local content = view:GetScrollRectByName("Pages").content
  t.equal(content.childCount, 25)
  t.equal(content:GetChild(0).name, "item_1")
  t.equal(content:GetChild(24).name, "item_25")
  local dots = view:GetRectTransform("Dots")
  t.equal(dots.childCount, 4, "the hidden template and three toggles")
  t.equal(dots:GetChild(0).holon.active, false)
  t.deep({ active(view, "Left"), active(view, "Right") }, { false, true })
  t.ok(view:GetGridItemListByGridName("Pages"))

  t.frames(2)
  dragBy(104)
  t.wait(function() return math.abs(position(view) - 0.5) < 1e-6 end, "the middle page")
  t.deep(pages, { 1 })
  t.equal(dots:GetChild(2):GetComponent("Toggle").isOn, true)
  t.deep({ active(view, "Left"), active(view, "Right") }, { true, true })

  dragBy(-100)
  t.wait(function() return position(view) == 0 end, "the first page")
  t.deep(pages, { 1, 0 })

  view:SetScrollRectHelperOnFlipPage("Pages", 7)
  t.deep(pages, { 1, 0, 2 })
  t.deep({ active(view, "Left"), active(view, "Right") }, { true, false })
  t.wait(function() return position(view) == 1 end, "the last page")
  view:SetScrollRectHelperOnPreviousPage("Pages")
  view:SetScrollRectHelperOnNextPage("Pages")
  view:SetScrollRectHelperOnNextPage("Pages")
  t.deep(pages, { 1, 0, 2, 1, 2, 2 })

  -- Shrinking destroys the last cells and toggles, and keeps the page.
  view:SetGridScrollItemLayout("Pages", 12, "")
  t.frames(1)
  t.equal(content.childCount, 12)
  t.equal(content:GetChild(11).name, "item_12")
  t.equal(dots.childCount, 3)

  view:SetGridScrollItemLayout("Pages", 0, "")
  t.frames(1)
  t.equal(content.childCount, 0)
  t.equal(dots.childCount, 1)
  t.deep({ active(view, "Left"), active(view, "Right") }, { false, false })
end)

case("without flipping a drag does not snap, and page moves wait for the next flipping drag", function(view)
  view:SetGridScrollItemLayout("Pages", 25, "")
  view:SetScrollRectHelperCanFlipPage("Pages", false)
  t.frames(2)
  dragBy(104)
  t.frames(30)
  t.near(position(view), 0.26, 0.001)
  view:SetScrollRectHelperOnNextPage("Pages")
  t.deep({ active(view, "Left"), active(view, "Right") }, { true, true })
  t.frames(30)
  t.near(position(view), 0.26, 0.001)

  view:SetScrollRectHelperCanFlipPage("Pages", true)
  dragBy(10)
  t.wait(function() return math.abs(position(view) - 0.5) < 1e-6 end, "the middle page")
end)

case("cell commands set texts, switches and names, and report what they cannot find", function(view)
  view:SetGridScrollItemLayout("Pages", 3, "")
  local function command(path, component, argument, value)
    return { holonPath = path, goComponent = component, argName = argument, args = value }
  end
  view:SetGridItemInfoByGridNameAndItemLuaTable("Pages", {
    { 1, command("Label", "Text", "text", "first") },
    { 2, command("Mark", "Holon", "SetActive", " FALSE ") },
    { 3, command("Mark", "Holon", "name", "Star") },
    { 3, command("Mark", "Holon", "unknown", "x") },
  })
  view:SetGridItemInfoByGridNameAndItemLuaTable("Pages", {})
  local content = view:GetScrollRectByName("Pages").content
  t.equal(content:Find("item_1/Label"):GetComponent("Text").text, "first")
  t.equal(content:Find("item_2/Mark").holon.active, false)
  t.ok(content:Find("item_3/Star"))

  t.logs("Array out of bounds,Index 3 : more than the ItemList.Count ",
    view.SetGridItemInfoByGridNameAndItemLuaTable, view, "Pages", { { 4, command("Label", "Text", "text", "x") } })
  t.logs("can not find Holon:Nope by item_1  ", view.SetGridItemInfoByGridNameAndItemLuaTable, view, "Pages",
    { { 1, command("Nope", "Holon", "SetActive", "true") } })
  t.logs("can not find Text:Mark in item_1  ", view.SetGridItemInfoByGridNameAndItemLuaTable, view, "Pages",
    { { 1, command("Mark", "Text", "text", "x") } })
  t.raises("boolean", view.SetGridItemInfoByGridNameAndItemLuaTable, view, "Pages",
    { { 1, command("Mark", "Holon", "SetActive", "maybe") } })
  t.raises("cell", view.SetGridItemInfoByGridNameAndItemLuaTable, view, "Pages",
    { { 0, command("Mark", "Holon", "SetActive", "true") } })

  local clicks = 0
  view:SetItemAddClickByPath("Pages", 1, "Mark", function() clicks = clicks + 1 end)
  t.logs("SetGridItemAddClickByPath(), Can not find the Transform in this path :Nope", view.SetItemAddClickByPath, view,
    "Pages", 1, "Nope", function() end)
  t.frames(2)
  t.click(105, 105)
  t.equal(clicks, 1)
end)

case("a sprite command takes a sprite of a loaded atlas, and never loads one", function(view)
  view:SetGridScrollItemLayout("Pages", 1, "")
  local cell = view:GetScrollRectByName("Pages").content:Find("item_1")
  local mark = cell:Find("Mark"):GetComponent("Image")
  -- Cells made after the view loaded are filed only when asked.
  view:AddComponentToDic(cell:GetComponent("Griditem"))
  local command = { holonPath = "Mark", goComponent = "Image", argName = "sprite", args = "cellatlas.kui;star" }
  view:SetGriditemToItemInfo("item_1", command)
  t.equal(mark.sprite, nil, "the atlas is not loaded")

  view:SetImageSprite("Left", "cellatlas.kui", "star", false)
  t.wait(function() return GameApp.ViewManager:TryGetSprite("cellatlas.kui", "star") end, "the atlas")
  view:SetGridItemInfoByGridNameAndItemLuaTable("Pages", { { 1, command } })
  t.equal(mark.sprite.name, "star")
  t.logs("not contains sprite:[moon]", view.SetGriditemToItemInfo, view, "item_1",
    { holonPath = "Mark", goComponent = "Image", argName = "sprite", args = "cellatlas.kui;moon" })
  t.equal(mark.sprite, ViewManager.EmptySprite)
end)
