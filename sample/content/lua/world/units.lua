-- The people and monsters on the map. A unit is a clone of its role's template: a shadow, a figure of parts that
-- turns to face where it walks, and a head panel with its name and health.
local Units = {}

local MAP_HALF = 1024 -- the map is 2048 world pixels square; world y runs down the screen

local byId = {}
local order = {} -- back to front, as drawn

-- World pixels to the position under the world's root, whose y runs up.
function Units.ToLocal(x, y)
  return Vector2.New(x - MAP_HALF, MAP_HALF - y)
end

local function Part(unit, path)
  local found = unit.transform:Find(path)
  return found and found.holon
end

function Units.Add(view, info)
  local template = info.role == "hero" and "Hero" or info.role == "boss" and "Boss" or "Slime"
  local name = "Unit" .. info.id
  view:InstantiateHolon("Templates/" .. template, "World/Units", name, true)
  local transform = view:GetTransform("World/Units/" .. name)
  local unit = {
    id = info.id, role = info.role, name = info.name, hp = info.hp, maxHp = info.maxHp,
    x = info.x, y = info.y, targetX = info.x, targetY = info.y, walked = 0,
    transform = transform,
  }
  unit.figure = Part(unit, "Figure").transform
  unit.heads = { front = Part(unit, "Figure/HeadFront"), side = Part(unit, "Figure/HeadSide"),
    back = Part(unit, "Figure/HeadBack") }
  unit.hpFill = Part(unit, "Panel/Hp/Fill"):GetComponent("Image")
  Part(unit, "Panel/Name"):GetComponent("Text").text = info.name
  -- Head panels stand above every unit, so each moves to a layer of its own and follows its unit there.
  unit.panel = Part(unit, "Panel").transform
  unit.panelOffset = unit.panel.anchoredPosition
  unit.panel:SetParent(view:GetTransform("World/Panels"), false)
  byId[unit.id] = unit
  order[#order + 1] = unit
  Units.Place(unit, unit.x, unit.y)
  Units.SetHp(unit, unit.hp)
  return unit
end

function Units.Get(id)
  return byId[id]
end

function Units.All()
  return order
end

function Units.Place(unit, x, y)
  unit.x, unit.y = x, y
  local spot = Units.ToLocal(x, y)
  unit.transform.anchoredPosition = spot
  unit.panel.anchoredPosition = spot + unit.panelOffset
end

function Units.SetHp(unit, hp)
  unit.hp = hp
  unit.hpFill.fillAmount = hp / unit.maxHp
end

-- Turns the figure towards a step of (dx, dy): the head shows the face, the back or the side, and a step to the
-- left mirrors the whole figure.
function Units.Face(unit, dx, dy)
  local facing = dy > 0.3 and "front" or dy < -0.3 and "back" or "side"
  if unit.heads.front and facing ~= unit.facing then
    for key, head in pairs(unit.heads) do head:SetActive(key == facing) end
  end
  unit.facing = facing
  if math.abs(dx) > 0.3 then
    unit.figure.localScale = Vector3.New(dx < 0 and -1 or 1, 1, 1)
  end
end

-- A walking figure bobs on its legs.
local function Bob(unit, delta, moved)
  unit.walked = moved and unit.walked + delta or 0
  unit.figure.anchoredPosition = Vector2.New(0, math.abs(math.sin(unit.walked * 12)) * 5)
end

-- Moves a unit along by itself, such as the hero; `dx, dy` is the step that it took, or nil.
function Units.Step(unit, dx, dy, delta)
  if dx then
    Units.Face(unit, dx, dy)
    Units.Place(unit, unit.x + dx, unit.y + dy)
  end
  Bob(unit, delta, dx ~= nil)
end

-- The server sends the others' positions a few times a second; in between they glide there.
local function Glide(unit, delta)
  local dx, dy = unit.targetX - unit.x, unit.targetY - unit.y
  if dx * dx + dy * dy < 0.25 then return Bob(unit, delta, false) end
  local share = math.min(1, delta * 8)
  Units.Face(unit, dx, dy)
  Units.Place(unit, unit.x + dx * share, unit.y + dy * share)
  Bob(unit, delta, true)
end

-- Those lower on the map stand in front.
local function SortByDepth()
  local sorted = true
  for i = 2, #order do
    if order[i - 1].y > order[i].y then sorted = false end
  end
  if sorted then return end
  table.sort(order, function(a, b) return a.y < b.y or a.y == b.y and a.id < b.id end)
  for i, unit in ipairs(order) do unit.transform:SetSiblingIndex(i - 1) end
end

function Units.Update(delta, hero)
  for _, unit in ipairs(order) do
    if unit ~= hero then Glide(unit, delta) end
  end
  SortByDepth()
end

function Units.Clear()
  byId, order = {}, {}
end

return Units
