local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched, label = t.node, stage.at, stage.image, stage.stretched, stage.label

t.atlas("iconatlas", { red = { 20, 20, "FF0000" } })
t.atlas("lateatlas", { blue = { 20, 20, "0000FF" } })

-- Twelve items at four a page: three pages, each as wide as the view.
local case = stage.declare("Books", {
  node("Book", { at(100, 100, 200, 200), image(0.5, 0.5, 0.5),
    { kind = "ScrollRect", content = "Book/Content", vertical = false, inertia = false },
    { kind = "FlipPageLayout", ItemCount = 12, pageCount = 4, LeftArrow = "Left", RightArrow = "Right",
      PagePionPrompt = { "Dots/One", "Dots/Two", "Dots/Three" } },
    node("Content", { at(0, 0, 600, 200), image(1, 1, 1) }) }),
  node("Dots", { at(100, 320, 60, 20), { kind = "ToggleGroup" },
    node("One", { at(0, 0, 20, 20), { kind = "Toggle", group = "Dots" } }),
    node("Two", { at(20, 0, 20, 20), { kind = "Toggle", group = "Dots" } }),
    node("Three", { at(40, 0, 20, 20), { kind = "Toggle", group = "Dots" } }) }),
  node("Left", { at(60, 180, 30, 30), image(0, 1, 0) }),
  node("Right", { at(310, 180, 30, 30), image(0, 1, 0) }),
  node("Cell", { at(400, 100, 200, 100), { kind = "ScrollIndexCallback" },
    node("Title", { at(0, 0, 200, 20), label() }),
    node("Icon", { at(0, 20, 20, 20), image(1, 1, 1) }),
    node("Box", { at(0, 40, 100, 40), node("Title", { at(0, 0, 100, 20), label() }) }),
    node("Twin", { at(0, 80, 50, 20), label() }),
    node("Twin", { at(50, 80, 50, 20), label() }) }),
})

local function book(view) return view:GetChildComponent("Book", "FlipPageLayout") end
local function position(view) return view:GetScrollRectByName("Book").horizontalNormalizedPosition end

local function dragBy(distance)
  t.input("down 200 200", "move 210 200", ("move %g 200"):format(200 - distance), ("up %g 200"):format(200 - distance))
end

local function settle(view, target)
  t.wait(function() return position(view) == target end, "the page at " .. target)
end

case("a released drag flips one page toward the drag once it passes a tenth of a page", function(view)
  local flip, pages = book(view), {}
  flip:SetOnDragLuaFunction(view, function(owner, page)
    t.equal(owner, view)
    pages[#pages + 1] = page
  end)
  t.frames(2)
  for _, row in ipairs({ { 16, 0 }, { 24, 1 }, { 216, 2 }, { -400, 1 } }) do
    dragBy(row[1])
    t.equal(flip.CurPage, row[2], "after a drag of " .. row[1])
    settle(view, ({ [0] = 0, 0.5, 1 })[row[2]])
  end
  t.deep(pages, { 0, 1, 2, 1 })
  t.equal(view:GetToggleByName("Two").isOn, true)
  t.deep({ view:GetRectTransform("Left").holon.active, view:GetRectTransform("Right").holon.active }, { true, true })

  -- Scripts may write any page; a drag starts from the nearest real one.
  flip.CurPage = 99
  dragBy(0)
  t.equal(flip.CurPage, 2)
end)

case("page moves clamp, call back, and jump when told not to glide", function(view)
  local flip, seen = book(view), {}
  flip:SetOnDragLuaFunction(view, function(_, page) seen[#seen + 1] = { page, position(view) } end)
  t.frames(2)
  flip:OnPreviousPage()
  flip:OnFlipPage(9)
  settle(view, 1)
  flip:OnNextPage()
  t.deep(seen, { { 0, 0 }, { 2, 0 }, { 2, 1 } })
  t.deep({ view:GetRectTransform("Left").holon.active, view:GetRectTransform("Right").holon.active }, { true, false })

  flip:SetNotPlayMove(true)
  flip:OnFlipPage(0)
  t.deep(seen[4], { 0, 1 }, "the callbacks run before the jump")
  t.equal(position(view), 0)
  t.deep({ view:GetRectTransform("Left").holon.active, view:GetRectTransform("Right").holon.active }, { false, true })
end)

case("a cell indexes its texts and images by path, and fills and empties them", function(view)
  local cell = view:GetChildComponent("Cell", "ScrollIndexCallback")
  local root = view:GetRectTransform("Cell")
  cell:initCacheDic()
  cell:SetTextText("Box/Title", "inner")
  t.equal(root:Find("Box/Title"):GetComponent("Text").text, "inner")
  cell:SetTextText("Title", "")
  t.equal(root:Find("Title").holon.active, false)
  cell:SetTextText("Title", "back")
  t.equal(root:Find("Title").holon.active, true)

  -- Of two elements with one path, the later one is indexed.
  cell:SetTextText("Twin", "second")
  t.deep({ root:GetChild(3):GetComponent("Text").text, root:GetChild(4):GetComponent("Text").text }, { "", "second" })

  cell:SetTextActive("Box/Title", false)
  t.equal(root:Find("Box/Title").holon.active, false)
  cell:SetRectTransformActive("Box", false)
  t.equal(root:Find("Box").holon.active, false)
  cell:SetTextText("Missing", "nothing happens")

  cell:SetItmeData("icon")
  for _, path in ipairs({ "Title", "Icon", "Box/Title", "Twin" }) do
    t.equal(root:Find(path).holon.active, false, path)
  end
  t.ok(t.log():find("   SetItmeData   icon", 1, true))
end)

case("a cell's sprite shows its element again, and cancels an older request still waiting", function(view)
  local cell = view:GetChildComponent("Cell", "ScrollIndexCallback")
  local icon = view:GetImageByName("Icon")
  cell:initCacheDic()
  cell:SetImageSprite("Icon", "iconatlas.kui", "red", false)
  t.wait(function() return icon.sprite and icon.sprite.name == "red" end, "the red sprite")

  cell:SetEmpty()
  t.equal(icon.holon.active, false)
  cell:SetImageSprite("Icon", "iconatlas.kui", "red", false)
  t.equal(icon.holon.active, true)

  cell:SetImageSprite("Icon", "lateatlas.kui", "blue", false)
  ScrollIndexCallback.SetImageSprite(cell, icon, "iconatlas.kui", "red", false)
  t.wait(function() return GameApp.ViewManager:TryGetSprite("lateatlas.kui", "blue") end, "the late atlas")
  t.frames(2)
  t.equal(icon.sprite.name, "red")
  t.screenshot("red"):expect(410, 130, "FF0000")
end)
