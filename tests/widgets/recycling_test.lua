local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched, label = t.node, stage.at, stage.image, stage.stretched, stage.label

-- A list 200 units long, whose cells are 40 units long: five fill it.
local function list(name, x, kind, content, cellSize)
  local cell = node("Cell", { at(0, 0, cellSize[1], cellSize[2]), image(1, 1, 1), { kind = "LayoutElement", preferredWidth = cellSize[1],
    preferredHeight = cellSize[2] }, { kind = "ScrollIndexCallback" }, node("Label", { stretched(), label() }) })
  cell.active = false
  return node(name, { at(x, 100, 200, 200), image(0.5, 0.5, 0.5),
    { kind = kind, reverseDirection = name == "Chat", content = name .. "/Viewport/Content", viewport = name .. "/Viewport", horizontal = kind:find("Horizontal") ~= nil,
      vertical = kind:find("Vertical") ~= nil, cloneSource = name .. "/Cell" },
    node("Viewport", { stretched(), { kind = "RectMask2D" }, content }),
    cell })
end

local case = stage.declare("Lists", {
  list("Rows", 100, "CarouselVerticalScrollRect", node("Content", {
    { kind = "RectTransform", anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 0 } },
    { kind = "VerticalLayoutGroup", childForceExpandHeight = false }, { kind = "ContentSizeFitter", verticalFit = 2 } }),
    { 200, 40 }),
  list("Grid", 400, "CarouselVerticalScrollRect", node("Content", {
    { kind = "RectTransform", anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 0 } },
    { kind = "GridLayoutGroup", cellSize = { 60, 40 }, constraint = 1, constraintCount = 3 },
    { kind = "ContentSizeFitter", verticalFit = 2 } }), { 60, 40 }),
  list("Columns", 700, "CarouselHorizontalScrollRect", node("Content", {
    { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 0, 1 }, pivot = { 0, 0.5 }, sizeDelta = { 0, 0 } },
    { kind = "HorizontalLayoutGroup", childForceExpandWidth = false }, { kind = "ContentSizeFitter", horizontalFit = 2 } }),
    { 50, 200 }),
  -- From the end, as a chat shows its latest lines.
  list("Chat", 1000, "CarouselVerticalScrollRect", node("Content", {
    { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 0 }, sizeDelta = { 0, 0 } },
    { kind = "VerticalLayoutGroup", childForceExpandHeight = false }, { kind = "ContentSizeFitter", verticalFit = 2 } }),
    { 200, 40 }),
})

-- The list, filled with `count` items; returns the item numbers that each function was given.
local function fill(view, name, count)
  local carousel = view:GetChildComponent(name, "CarouselScrollRect")
  local made, reused = {}, {}
  carousel.OwnerViewScrpt = view
  carousel.InitItemCallback = function(owner, cell, item)
    t.equal(owner, view)
    made[#made + 1] = item
    cell:SetTextText("Label", "item " .. item)
  end
  carousel.UpdataItemCallback = function(_, cell, item)
    reused[#reused + 1] = item
    cell:SetTextText("Label", "item " .. item)
  end
  carousel.totalCount = count
  carousel:RefillCells()
  return carousel, made, reused
end

local function cells(carousel)
  local names, content = {}, carousel.content
  for i = 0, content.childCount - 1 do names[#names + 1] = content:GetChild(i).name end
  return names
end

-- The distance from the top of the view down to the top of the cell, in view units.
local function depth(carousel, name)
  local cell = carousel.content:Find(name)
  return carousel.content.anchoredPosition.y + cell.anchoredPosition.y + cell.rect.height * (1 - cell.pivot.y)
end

case("a list makes only the cells that fill its view, and recycles them while dragged", function(view)
  local carousel, made, reused = fill(view, "Rows", 100)
  t.deep(made, { 1, 2, 3, 4, 5 })
  t.deep(cells(carousel), { "ScrollItem_1", "ScrollItem_2", "ScrollItem_3", "ScrollItem_4", "ScrollItem_5" })
  t.frames(2)
  t.screenshot("rows"):expect(200, 140, "FFFFFF")

  for _ = 1, 40 do
    if carousel.content:Find("ScrollItem_100") then break end
    t.drag(200, 280, 200, 100)
    t.frames(10)
  end
  t.ok(carousel.content:Find("ScrollItem_100"), "the last item is shown")
  t.equal(reused[#reused], 100)
  t.ok(#made <= 10, "no more than a few clones: " .. #made)
  t.ok(carousel.content.childCount <= 9, "a bounded number of cells: " .. carousel.content.childCount)
end)

case("scrolling to a cell places it at the top, and stops at the end of the list", function(view)
  local carousel = fill(view, "Rows", 100)
  carousel:SrollToCell(50, 1000)
  t.wait(function() return carousel.content:Find("ScrollItem_51") and math.abs(depth(carousel, "ScrollItem_51")) < 0.01 end,
    "item 51 at the top")
  t.frames(5)
  t.near(depth(carousel, "ScrollItem_51"), 0, 0.01)

  -- The last items cannot reach the top; the scroll ends anyway, and lets go of the list.
  carousel:SrollToCell(98, 1000)
  t.wait(function() return carousel.content:Find("ScrollItem_100") end, "the end")
  t.seconds(2)
  local rest = depth(carousel, "ScrollItem_98")
  t.frames(30)
  t.near(depth(carousel, "ScrollItem_98"), rest, 0.01)
  t.drag(200, 150, 200, 250)
  t.frames(60)
  local kept = carousel.content:Find("ScrollItem_98")
  t.ok(not kept or depth(carousel, "ScrollItem_98") < rest - 50, "a drag back up stays")

  carousel:SrollToCell(50, 0)
  carousel:SrollToCell(100, 1000)
  t.ok(t.log():find("invalid speed 0\n.*invalid index 100"), "both warnings are logged")
end)

case("refreshing hands every cell over again, and pools those past the end", function(view)
  local carousel, _, reused = fill(view, "Rows", 100)
  carousel.totalCount = 3
  carousel:RefreshCells()
  t.deep(reused, { 1, 2, 3 })
  t.equal(carousel.content.childCount, 3)

  -- An unlimited list has an item for every cell.
  carousel.totalCount = -1
  carousel:RefillCells(10)
  t.deep(cells(carousel), { "ScrollItem_11", "ScrollItem_12", "ScrollItem_13", "ScrollItem_14", "ScrollItem_15" })
  carousel:RefreshCells()
  t.equal(carousel.content.childCount, 5)
  t.deep({ unpack(reused, #reused - 4) }, { 11, 12, 13, 14, 15 })

  -- The place along the axis is a whole number of units.
  carousel:RefillCells(10, 12.7)
  t.equal(carousel.content.anchoredPosition.y, 12)
end)

case("cleared cells leave the content at once, renamed to wait for destruction, and are never reused", function(view)
  local carousel, made, reused = fill(view, "Rows", 100)
  local list = carousel.transform
  carousel:ClearCells()
  t.equal(carousel.totalCount, 0)
  t.equal(carousel.content.childCount, 0)
  t.equal(list:Find("ScrollItem_1"), nil)
  t.ok(list:Find("ScrollItem_5_WaitDestory"), "renamed in this frame")
  carousel.totalCount = 100
  carousel:RefillCells()
  t.deep(made, { 1, 2, 3, 4, 5, 1, 2, 3, 4, 5 })
  t.deep(reused, {})
  t.equal(list:Find("Viewport/Content/ScrollItem_1").parent, carousel.content)
  t.frames(2)
  t.equal(carousel.content.childCount, 5)
end)

case("a grid fills whole rows, and the last row may be short", function(view)
  local carousel, made = fill(view, "Grid", 10)
  t.deep(made, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 })
  carousel:RefillCellsFromEnd()
  t.equal(carousel.content.childCount, 10, "a grid cannot be filled from its end")
end)

case("a horizontal list fills its width and reveals later items to the right", function(view)
  local carousel, made, reused = fill(view, "Columns", 30)
  t.deep(made, { 1, 2, 3, 4 })
  t.drag(880, 200, 720, 200)
  t.frames(30)
  t.ok(#reused > 0 and reused[#reused] > 4, "later items came in")

  carousel:RefillCellsFromEnd()
  t.deep(cells(carousel), { "ScrollItem_27", "ScrollItem_28", "ScrollItem_29", "ScrollItem_30" })
end)

case("a reversed list fills from its end and reveals earlier items above", function(view)
  local carousel, made, reused = fill(view, "Chat", 100)
  t.deep(made, { 100, 99, 98, 97, 96 })
  t.deep(cells(carousel), { "ScrollItem_96", "ScrollItem_97", "ScrollItem_98", "ScrollItem_99", "ScrollItem_100" })
  t.frames(2)
  t.screenshot("chat"):expect(1100, 280, "FFFFFF")
  t.drag(1100, 120, 1100, 280)
  t.frames(20)
  local earliest = math.min(unpack(made))
  for _, item in ipairs(reused) do earliest = math.min(earliest, item) end
  t.ok(earliest < 96, "earlier items came in: " .. earliest)
  t.ok(carousel.content.childCount <= 9, "a bounded number of cells")
end)
