-- The world: a scene on the tiled meadow whose camera follows the hero, who walks where the player taps or pushes the
-- stick.
local Connection = require "net.connection"
local Units = require "world.units"

local World = {}

local SPEED = 220 -- world pixels a second
local REPORT_EVERY = 0.25 -- seconds between the hero's positions sent to the server
local EDGE = 1024

local hero
local goal -- where a tap sent the hero, until it gets there
local stick -- the joystick's direction while it is held
local untilReport = 0

-- Opens the scene, and calls `onOpen` once units can enter it.
function World.Open(onOpen)
  GameApp.CreateScene(1, "Meadow", 2 * EDGE, 2 * EDGE)
  GameApp.scene.touchCallback = function(x, y) World.WalkTo(x, y) end -- a tap beside the controls, in map pixels
  Units.Prepare(onOpen)
end

-- The camera follows the main unit.
function World.Enter(heroInfo, others)
  Units.Clear()
  hero = Units.Add(heroInfo)
  hero.actor.mainUnit = true
  for _, info in ipairs(others) do Units.Add(info) end
end

function World.Hero()
  return hero
end

function World.FindRole(role)
  for _, unit in ipairs(Units.All()) do
    if unit.role == role then return unit end
  end
end

function World.MoveUnit(id, x, y)
  local unit = Units.Get(id)
  if unit and unit ~= hero then unit.targetX, unit.targetY = x, y end
end

function World.WalkTo(x, y)
  goal = { x = x, y = y }
end

-- The joystick's direction, 1 up and clockwise to 8; nil when it is let go.
function World.Push(direction)
  stick = direction
  if stick then goal = nil end
end

-- One of the eight directions, as a step of unit length in world pixels (y down).
local function EightWay(dx, dy)
  local angle = math.floor(math.atan2(dy, dx) / (math.pi / 4) + 0.5) * (math.pi / 4)
  return math.cos(angle), math.sin(angle)
end

-- A direction of the stick as a step (y down): 1 is up, 3 right.
local function StickStep(direction)
  local angle = (direction - 3) * math.pi / 4
  return math.cos(angle), math.sin(angle)
end

local function HeroStep(delta)
  local dx, dy
  if stick then
    dx, dy = StickStep(stick)
  elseif goal then
    dx, dy = goal.x - hero.x, goal.y - hero.y
    local left = math.sqrt(dx * dx + dy * dy)
    if left < SPEED * delta then
      goal = nil
      return nil
    end
  end
  if not dx or dx * dx + dy * dy < 0.01 then return nil end
  local stepX, stepY = EightWay(dx, dy)
  local x = math.max(40, math.min(2 * EDGE - 40, hero.x + stepX * SPEED * delta))
  local y = math.max(60, math.min(2 * EDGE - 20, hero.y + stepY * SPEED * delta))
  return x - hero.x, y - hero.y
end

local function Report(delta, moved)
  untilReport = untilReport - delta
  if moved and untilReport <= 0 then
    untilReport = REPORT_EVERY
    Connection.Send("Move", { id = hero.id, x = math.floor(hero.x), y = math.floor(hero.y) })
  elseif not moved and untilReport ~= 0 then
    untilReport = 0 -- the spot where the hero stopped
    Connection.Send("Move", { id = hero.id, x = math.floor(hero.x), y = math.floor(hero.y) })
  end
end

function World.Update(delta)
  if not hero then return end
  local dx, dy = HeroStep(delta)
  Units.Step(hero, dx, dy)
  Units.Update(delta, hero)
  Report(delta, dx ~= nil)
end

return World
