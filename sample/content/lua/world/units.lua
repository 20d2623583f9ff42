-- The people and monsters on the map. Each is a unit of the scene, dressed in parts that play the roles' actions
-- and turn with its direction, over a shadow; its name and health ride above it on a head panel, which the unit
-- carries and sorts with its own depth.
local Units = {}

local IDLE, RUN = 1, 3
local Panels = Framework.KHeadPanelHelper
local PANEL = "headpanel.kui" -- the bundle of the head panel
local NAME, HP = 0, 0 -- the panel's text and image that show them

-- The parts of each kind of unit: name, role and whether it is the main part (the one the shadow copies).
local DRESS = {
  hero = { { "legs", 1001 }, { "body", 1002, true }, { "head", 1003 }, { "weapon", 1004 } },
  slime = { { "body", 2001, true } },
  boss = { { "body", 2002, true } },
}
local PANEL_HEIGHT = { hero = 130, slime = 66, boss = 144 } -- up from the feet

local byId = {}
local order = {}

local whenReady

-- Calls `onReady` once units can be given head panels.
function Units.Prepare(onReady)
  if Panels.HasTemplete(PANEL) then return onReady() end
  whenReady = onReady
  Panels.LoadTemplete(PANEL)
end

-- The client's word that a head panel has loaded.
function Units.OnPanelLoaded(name)
  if name == PANEL and whenReady then
    local ready = whenReady
    whenReady = nil
    ready()
  end
end

function Units.Add(info)
  local kind = DRESS[info.role] and info.role or "slime"
  local actor = GameApp.scene:CreateUnit(info.id)
  for _, part in ipairs(DRESS[kind]) do actor:SetPart(part[1], part[2], part[3] or false) end
  actor.shadow = true
  actor.dir = 5
  actor:MoveTo(Vector2.New(info.x, info.y))
  actor:PlayAction(IDLE, true, false)
  local panel = Panels.GetHeadPanel(PANEL)
  actor:SetHeadPanel(panel, 0, PANEL_HEIGHT[kind])
  panel:SetLabelText(NAME, info.name)
  local unit = {
    id = info.id, role = info.role, name = info.name, hp = info.hp, maxHp = info.maxHp,
    x = info.x, y = info.y, targetX = info.x, targetY = info.y, actor = actor, panel = panel,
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
end

function Units.SetHp(unit, hp)
  unit.hp = hp
  unit.panel:SetImageFillAmount(HP, hp / unit.maxHp)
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

function Units.Face(unit, x, y)
  unit.actor.dir = Direction(x - unit.x, y - unit.y)
end

-- After an action of its own, such as a cast, a unit's next step runs or idles again.
function Units.Resume(unit)
  unit.running = nil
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

-- Disposing of the units gives their head panels back to the pool.
function Units.Clear()
  if GameApp.scene then GameApp.scene:Clear() end
  byId, order = {}, {}
end

return Units
