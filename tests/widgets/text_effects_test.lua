local t = require "testing"
local views = require "ui.views"
local box = views.box

t.atlas("greyatlas", { red = { 8, 8, "FF0000" } })

local function keys(...)
  local list = {}
  for i, key in ipairs { ... } do list[i] = { time = key[1], color = key[2] } end
  return { colorKeys = list }
end
local red, blue, green, white = { 1, 0, 0, 1 }, { 0, 0, 1, 1 }, { 0, 1, 0, 1 }, { 1, 1, 1, 1 }

local function square(size)
  return { kind = "Text", text = "■", fontSize = size, alignment = 4, alignByGeometry = true }
end

views.screen("EffectsView", {
  box("Gradient", 0, 0, 200, 100, { square(60), { kind = "OutlineGradient", gradientColor = keys({ 0, red }, { 1, blue }) } }),
  box("Grey", 300, 0, 100, 100, {
    { kind = "Image", sprite = "greyatlas.kui:red" },
    { kind = "Button" },
    { kind = "ButtonGrey", outlineGradient = "Grey/Label", containRaycastTarget = true },
    box("Label", 0, 0, 100, 100, { square(40), { kind = "OutlineGradient", gradientColor = keys({ 0, green }, { 1, green }) } }),
  }),
  box("Spaced", -300, 0, 200, 50, { { kind = "Text", text = "abc" }, { kind = "TextSpacing", Spacing = 2 } }),
  box("NoLabel", -300, 200, 10, 10, { { kind = "Image" }, { kind = "TextSpacing" } }),
  box("Centred", -300, -100, 200, 50, { { kind = "Text", text = "ab\ncd", alignment = 4 }, { kind = "TextSpacing" } }),
})

local function effect(view, name, kind) return view:GetHolon(name):GetComponent(kind) end

-- One glyph quad from (0, 0) to (10, 10), in the order that labels give them.
local function quads(count, color)
  local builder = MeshBuilder.New()
  for q = 0, count - 1 do
    local x = q * 10
    for _, corner in ipairs { { x, 10 }, { x + 10, 10 }, { x + 10, 0 }, { x, 0 } } do
      builder:AddVertex(Vector3.New(corner[1], corner[2], 0), color or Color.New(1, 1, 1, 1))
    end
    builder:AddTriangle(q * 4, q * 4 + 1, q * 4 + 2)
    builder:AddTriangle(q * 4 + 2, q * 4 + 3, q * 4)
  end
  return builder
end

local function banded(gradient, keyList, color)
  local g = gradient.gradientColor
  for _, key in ipairs(keyList.colorKeys) do key.color = Color.New(unpack(key.color)) end
  g.colorKeys = keyList.colorKeys
  gradient.gradientColor = g
  local builder = quads(1, color)
  gradient:ModifyVertices(builder)
  return builder
end

-- The pixels just inside the top and bottom edges of what is drawn down one column.
local function ends(shot, x, from, to)
  local top, bottom
  for y = from, to do
    local r, g, b = shot:pixel(x, y)
    if r + g + b > 60 then
      top = top or y
      bottom = y
    end
  end
  t.ok(top and bottom - top > 10, "a glyph is drawn")
  return { shot:pixel(x, top + 2) }, { shot:pixel(x, bottom - 2) }
end

views.case("a red-to-blue gradient label is red at the top of its glyphs and blue at the bottom", "EffectsView",
  function()
    local top, bottom = ends(t.screenshot("gradient"), 640, 300, 420)
    t.ok(top and top[1] > 200 and top[3] < 60, "red at the top")
    t.ok(bottom and bottom[3] > 200 and bottom[1] < 60, "blue at the bottom")
  end)

views.case("each middle key adds a band, measured from the band before it", "EffectsView", function(view)
  local gradient = effect(view, "Gradient", "OutlineGradient")
  local two = banded(gradient, keys({ 0, red }, { 1, blue }))
  t.equal(two.vertexCount, 6)
  t.equal(two.indexCount, 6)
  t.near(two:GetVertex(0).color, red)
  t.near(two:GetVertex(2).color, blue)
  t.near(two:GetVertex(4).position, { 0, 0 })

  local three = banded(gradient, keys({ 0, red }, { 0.5, green }, { 1, blue }))
  t.equal(three.vertexCount, 12)
  t.near(three:GetVertex(2).position, { 10, 5 })
  t.near(three:GetVertex(2).color, green)

  local four = banded(gradient, keys({ 0, red }, { 0.25, green }, { 0.5, green }, { 1, blue }))
  t.equal(four.vertexCount, 18)
  t.equal(four.indexCount, 18)
  t.near(four:GetVertex(2).position, { 10, 7.5 })
  t.near(four:GetVertex(8).position, { 10, 3.75 }, 1e-4)

  t.equal(banded(gradient, keys({ 0, red })).vertexCount, 0, "one key draws nothing")

  gradient.isVertical = false
  local across = banded(gradient, keys({ 0, red }, { 1, blue }))
  t.near(across:GetVertex(1).color, red, nil, "bottom left")
  t.near(across:GetVertex(2).color, blue, nil, "bottom right")
  t.near(across:GetVertex(2).position, { 10, 0 })
  gradient.isVertical = true
end)

views.case("multiplying and grey mode", "EffectsView", function(view)
  local gradient = effect(view, "Gradient", "OutlineGradient")
  gradient.isMultiplyTextColor = true
  local multiplied = banded(gradient, keys({ 0, white }, { 1, white }))
  for i = 0, 5 do t.near(multiplied:GetVertex(i).color, { 254 / 255, 254 / 255, 254 / 255, 254 / 255 }, 1e-4) end

  gradient.isGrey = true
  local grey = banded(gradient, keys({ 0, red }, { 0.5, green }, { 1, blue }), Color.New(1, 1, 1, 0.5))
  for i = 0, 11 do
    local c = grey:GetVertex(i).color
    t.ok(c.r == c.g and c.g == c.b and c.a == 1, "grey and opaque")
  end
  t.near(grey:GetVertex(0).color, { 76 / 255, 76 / 255, 76 / 255, 1 }, 0.003)
  -- The blue term is summed in double precision: 0.04645 to within a part in a billion, where a sum of
  -- floats is four parts off.
  local sum = UI.Extension.OutlineGradient.getGreyColor(Color.New(0, 0.05, 0.15, 0.2))
  t.near({ sum.r, sum.a }, { 0.04645, 1 }, 1e-9)
  gradient.isGrey, gradient.isMultiplyTextColor = false, false

  -- A key beyond the end of the glyph puts its edge on the end, in the colour of the end.
  gradient.isMultiplyTextColor = true
  local beyond = banded(gradient, keys({ 0, red }, { 2, green }, { 3, blue }))
  t.near(beyond:GetVertex(2).position, { 10, 0 })
  t.near(beyond:GetVertex(2).color, { 0, 254 / 255, 0, 254 / 255 }, 1e-4)
  gradient.isMultiplyTextColor = false
end)

views.case("a button greys out and back, and takes no clicks while grey", "EffectsView", function(view)
  local grey = effect(view, "Grey", "ButtonGrey")
  local image = effect(view, "Grey", "Image")
  local before = image.material
  local shot = t.screenshot("coloured")
  shot:expect(940, 330, "FF0000")
  shot:expect(940, 360, "00FF00")

  grey:SetGrey(true)
  grey:SetGrey(true)
  t.ok(image.material ~= before)
  t.equal(image.raycastTarget, false)
  t.equal(effect(view, "Grey/Label", "Text").raycastTarget, false)
  t.frames(1)
  shot = t.screenshot("grey")
  shot:expect(940, 330, "4C4C4C", 4)
  shot:expect(940, 360, "969696", 4)

  grey:Primitive()
  t.equal(image.material, before)
  t.equal(image.raycastTarget, true)
  t.frames(1)
  shot = t.screenshot("restored")
  shot:expect(940, 330, "FF0000")
  shot:expect(940, 360, "00FF00")
end)

views.case("letter spacing moves each character by its place in the line", "EffectsView", function(view)
  local spaced = effect(view, "Spaced", "TextSpacing")
  local builder = quads(3)
  spaced:ModifyMesh(builder)
  for q, shift in ipairs { 0, 2, 4 } do
    t.near(builder:GetVertex((q - 1) * 4).position, { (q - 1) * 10 + shift, 10 })
    t.near(builder:GetVertex((q - 1) * 4 + 3).position, { (q - 1) * 10 + shift, 0 })
  end

  -- "ab", the line feed, "cd": the first line counts its feed, the last line has six more in its span.
  local centred = effect(view, "Centred", "TextSpacing")
  centred.LineSpacing = 3
  builder = quads(5)
  centred:ModifyMesh(builder)
  local shifts = {}
  for q = 0, 4 do shifts[q + 1] = { builder:GetVertex(q * 4).position.x - q * 10, builder:GetVertex(q * 4).position.y } end
  t.deep(shifts, { { -0.5, 10 }, { 0.5, 10 }, { 1.5, 10 }, { -0.5, 7 }, { 0.5, 7 } })

  -- Without a label it leaves the mesh alone.
  builder = quads(2)
  effect(view, "NoLabel", "TextSpacing"):ModifyMesh(builder)
  t.near(builder:GetVertex(4).position, { 10, 10 })
end)
