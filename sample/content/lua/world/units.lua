-- The people and monsters on the map. Each is a unit of the scene, dressed in parts that play the roles' actions
-- and turn with its direction, over a shadow; its name and health ride above it in the world view's panel layer.
local Units = {}

local MAP_HALF = 1024 -- the map is 2048 pixels square; positions run right and down from its top left
local IDLE, RUN = 1, 3

-- The parts of each kind of unit: name, role and whether it is the main part (the one the shadow copies).
local DRESS = {
  hero = { { "legs", 1001 }, { "body", 1002, true }, { "head", 1003 }, { "weapon", 1004 } },
  slime = { { "body", 2001, true } },
  boss = { { "body", 2002, true } },
}
local PANEL_HEIGHT = { hero = 130, slime = 66, boss = 144 }

local byId = {}
local order = {}

-- Map pixels to the position under the world view's root, whose y runs up from the map's centre.
function Units.ToLocal(x, y)
  return Vector2.New(x - MAP_HALF, MAP_HALF - y)
end

function Units.Add(view, info)
  local kind = DRESS[info.role] and info.role or "slime"
  local actor = GameApp.scene:CreateUnit(info.id)
  for _, part in ipairs(DRESS[kind]) do actor:SetPart(part[1], part[2], part[3] or false) end
  actor.shadow = true
  actor.dir = 5
  actor:MoveTo(Vector2.New(info.x, info.y))
  actor:PlayAction(IDLE, true, false)
  local name = "Unit" .. info.id
  view:InstantiateHolon("Templates/Panel", "World/Panels", name, true)
  local panel = view:GetTransform("World/Panels/" .. name)
  panel:Find("Name").holon:GetComponent("Text").text = info.name
  local unit = {
    id = info.id, role = info.role, name = info.name, hp = info.hp, maxHp = info.maxHp,
    x = info.x, y = info.y, targetX = info.x, targetY = info.y,
    actor = actor, panel = panel, panelHeight = PANEL_HEIGHT[kind],
    hpFill = panel:Find("Hp/Fill").holon:GetComponent("Image"),
  }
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
  unit.actor:MoveTo(Vector2.New(x, y))
  unit.panel.anchoredPosition = Units.ToLocal(x, y) + Vector2.New(0, unit.panelHeight)
end

function Units.SetHp(unit, hp)
  unit.hp = hp
  unit.hpFill.fillAmount = hp / unit.maxHp
end

-- One of the eight directions for a step of (dx, dy), y down: 1 is up, then clockwise.
local function Direction(dx, dy)
  local eighth = math.floor(math.atan2(dx, -dy) / (math.pi / 4) + 0.5) % 8
  return eighth + 1
end

-- Runs a unit in the direction of its step, or lets it idle when it stands.
local function Animate(unit, dx, dy)
  local running = dx ~= nil
  if running then
    local dir = Direction(dx, dy)
    if dir ~= unit.actor.dir then unit.actor.dir = dir end
  end
  if running ~= unit.running then
    unit.running = running
    unit.actor:PlayAction(running and RUN or IDLE, true, false)
  end
end

-- Moves a unit along by itself, such as the hero; `dx, dy` is the step that it took, or nil.
function Units.Step(unit, dx, dy)
  Animate(unit, dx, dy)
  if dx then Units.Place(unit, unit.x + dx, unit.y + dy) end
end

-- The server sends the others' positions a few times a second; in between they glide there.
local function Glide(unit, delta)
  local dx, dy = unit.targetX - unit.x, unit.targetY - unit.y
  if dx * dx + dy * dy < 0.25 then return Animate(unit, nil) end
  local share = math.min(1, delta * 8)
  Units.Step(unit, dx * share, dy * share)
end

function Units.Update(delta, hero)
  for _, unit in ipairs(order) do
    if unit ~= hero then Glide(unit, delta) end
  end
end

function Units.Clear()
  if GameApp.scene then GameApp.scene:Clear() end
  byId, order = {}, {}
end

return Units
