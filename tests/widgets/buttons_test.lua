local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched = t.node, stage.at, stage.image, stage.stretched

local function dropdown(name, kind, x, always)
  local list = { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 150 } }
  local item = name .. "/Template/Viewport/Content/Item"
  local options = {}
  for i = 1, 5 do options[i] = { text = "item" .. i } end
  return node(name, { at(x, 400, 200, 30), image(1, 1, 1),
    { kind = kind, template = name .. "/Template", itemText = item .. "/Label", options = options, m_AlwaysCallback = always },
    node("Template", { list, image(0, 1, 0), node("Viewport", { stretched(), node("Content", { at(0, 0, 200, 30),
      node("Item", { at(0, 0, 200, 30), { kind = "Toggle" }, node("Label", { stretched(-10), stage.label() }) }) }) }) }) })
end

local case = stage.declare("ButtonsView", {
  node("Tint", { at(100, 100, 100, 40), image(1, 1, 1),
    { kind = "MButton", colors = { pressedColor = { 1, 0, 0, 1 }, colorMultiplier = 1 }, OtherGraphics = { "Tint/Icon", "Tint/Label" } },
    node("Icon", { at(0, 60, 20, 20), image(1, 1, 1) }),
    node("Label", { at(60, 60, 20, 20), image(1, 1, 1) }) }),
  node("Ripple", { at(400, 100, 10, 10), { kind = "RawImage" }, { kind = "ButtonClickEffect" } }),
  node("Still", { at(800, 100, 10, 10), { kind = "RawImage" }, { kind = "ButtonClickEffect", duration = 0 } }),
  node("Press", { at(100, 300, 40, 40), image(1, 1, 1), { kind = "ClickScale" } }),
  node("Tool", { at(300, 300, 40, 40), image(1, 1, 1), stage.label(),
    { kind = "btnTool", image = "Tool", size = { 70, 50 }, text = "Tool/Caption", desc = "preset" },
    node("Caption", { stretched(), stage.label() }) }),
  dropdown("Always", "DropdownEx", 100, true),
  dropdown("Quiet", "DropdownEx", 400, false),
  dropdown("Plain", "Dropdown", 700),
})

case("a pressed button fades its extra graphics with its own", function()
  t.input("down 150 120")
  t.seconds(0.2)
  local shot = t.screenshot("pressed")
  shot:expect(150, 120, "FF0000")
  shot:expect(110, 170, "FF0000")
  shot:expect(170, 170, "FF0000")
  t.input("up 1279 719")
  t.seconds(0.2)
  t.screenshot("released"):expect(110, 170, "FFFFFF")
end)

-- The radius of the ring's solid band, read along the row through the centre.
local function radius(texture)
  local size = texture.width
  local row = math.floor(size / 2)
  for column = row, size - 1 do
    if texture:GetPixel(column, row).a == 1 then return column - size * 0.5 end
  end
end

case("a click ripple grows from its start size to its end size, then hides", function(view)
  local effect = view:GetHolon("Ripple"):GetComponent("ButtonClickEffect")
  local raw = view:GetHolon("Ripple"):GetComponent("RawImage")
  effect:Begin()
  t.equal(raw.enabled, true)
  local texture = raw.texture
  t.equal(texture.width, 189)
  t.near(view:GetTransform("Ripple").sizeDelta, { 189, 189 })
  local seen = {}
  for _ = 1, 29 do
    t.frames(1)
    seen[#seen + 1] = radius(texture)
  end
  t.ok(seen[1] >= 65 and seen[1] < 70, "starts near 66")
  for i = 2, #seen do t.ok(seen[i] >= seen[i - 1], "grows") end
  t.ok(seen[#seen] > 85 and seen[#seen] <= 91, "ends near 90")
  t.equal(texture:GetPixel(94, 94).a, 0, "clear inside")
  local inner = texture:GetPixel(math.floor(94.5 + seen[#seen] - 1), 94)
  t.ok(inner.a > 0 and inner.a < 0.8, "a soft inner edge")
  t.frames(3)
  t.equal(raw.enabled, false)

  local still = view:GetHolon("Still"):GetComponent("ButtonClickEffect")
  still:Begin()
  t.seconds(1)
  t.equal(view:GetHolon("Still"):GetComponent("RawImage").enabled, true, "without a duration it never ends")

  effect.endSize = 100000
  t.raises("cannot be", effect.Init, effect)
  t.equal(texture.width, 189)
  -- Edges wider than any ring leave nothing to draw.
  effect.endSize, effect.alphaDecay = 90, -1e30
  effect:Init()
  effect:Begin()
  t.frames(2)
  t.near(view:GetTransform("Ripple").sizeDelta, { 0, 0 })
end)

case("a press scales up and a release scales back", function(view)
  local press = view:GetTransform("Press")
  t.input("down 120 320")
  t.seconds(0.2)
  t.near(press.localScale, { 1.1, 1.1, 1.1 })
  t.input("up 120 320")
  t.seconds(0.2)
  t.near(press.localScale, { 1, 1, 1 })

  view:SetClickScaleComponentEnable("Press", false)
  t.input("down 120 320")
  t.seconds(0.2)
  t.near(press.localScale, { 1, 1, 1 })
  t.input("up 120 320")
  view:SetClickScaleComponentEnable("Tool", true)
  t.logs("Nowhere", view.SetClickScaleComponentEnable, view, "Nowhere", true)
end)

case("the tool applies its size and text", function(view)
  local tool = view:GetHolon("Tool"):GetComponent("btnTool")
  tool:ApplyShow()
  t.near(view:GetTransform("Tool").sizeDelta, { 70, 50 })
  t.equal(view:GetHolon("Tool/Caption"):GetComponent("Text").text, "preset")
  tool.size = Vector2.New(0, 0)
  tool.desc = nil
  view:GetTransform("Tool").sizeDelta = Vector2.New(10, 10)
  tool:ApplyShow()
  t.near(view:GetTransform("Tool").sizeDelta, { 10, 10 })
  t.equal(view:GetHolon("Tool/Caption"):GetComponent("Text").text, "preset")
end)

local function items(list)
  local content = list:Find("Viewport/Content")
  local ys = {}
  for i = 1, content.childCount - 1 do ys[i] = content:GetChild(i).anchoredPosition.y end
  return ys
end

case("the open list fits its items and a margin, and a re-pick reports when asked to", function(view)
  local plain = view:GetHolon("Plain"):GetComponent("Dropdown")
  plain:Show()
  local plainYs = items(plain.transform:Find("Dropdown List"))
  plain:Hide()

  for name, x in pairs { Always = 200, Quiet = 500 } do
    local ex = view:GetHolon(name):GetComponent("DropdownEx")
    local picked = stage.record(ex.onValueChanged)
    t.click(x, 415)
    local list = ex.transform:Find("Dropdown List")
    t.near(list.sizeDelta.y, 164)
    local ys = items(list)
    t.equal(#ys, 5)
    for i = 1, 5 do t.near(ys[i], plainYs[i] - 7) end
    -- The first item is the one selected.
    t.click(x, 452)
    t.equal(ex.transform:Find("Dropdown List"), nil, "closed")
    t.deep(picked, name == "Always" and { 0 } or {})
    t.click(x, 415)
    t.click(x, 482)
    t.equal(ex.value, 1)
    t.deep(picked, name == "Always" and { 0, 1 } or { 1 })
  end
end)
