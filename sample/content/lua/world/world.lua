-- The world: a scene on the tiled meadow whose camera follows the hero, who walks where the player taps or pushes the
-- stick. Over it lies the world view, which takes the taps and carries the head panels and the effects.
local Connection = require "net.connection"
local Units = require "world.units"

local World = {}

local SPEED = 220 -- world pixels a second
local REPORT_EVERY = 0.25 -- seconds between the hero's positions sent to the server
local EDGE = 1024

local view, screenWidth, screenHeight
local hero
local goal -- where a tap sent the hero, until it gets there
local stick -- the joystick's direction while it is held
local untilReport = 0

WorldView = {}

function WorldView.Init(openedView)
  view = openedView
  view:AddOnPointerDown(view:GetHolon(""), function(_, _, event) World.WalkTo(World.ScreenToWorld(event.position)) end)
  if World.onOpen then World.onOpen() end
end

function World.Open(width, height, onOpen)
  screenWidth, screenHeight, World.onOpen = width, height, onOpen
  GameApp.CreateScene(1, "Meadow", 2 * EDGE, 2 * EDGE)
  ViewScript.New("WorldView", 1)
end

function World.View()
  return view
end

function World.Enter(heroInfo, others)
  Units.Clear()
  view:CleanChildren("World/Panels")
  hero = Units.Add(view, heroInfo)
  hero.actor.mainUnit = true
  for _, info in ipairs(others) do Units.Add(view, info) end
  World.Follow()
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

-- A point on the screen, from its lower left, in world pixels.
function World.ScreenToWorld(position)
  local camera = view:GetTransform("World").anchoredPosition
  local x = position.x - screenWidth / 2 - camera.x
  local y = position.y - screenHeight / 2 - camera.y
  return x + EDGE, EDGE - y
end

function World.WalkTo(x, y)
  goal = { x = x, y = y }
end

-- The joystick's push, from -1 to 1 on each axis with y up; nil when it is let go.
function World.Push(direction)
  stick = direction
  if stick then goal = nil end
end

-- One of the eight directions, as a step of unit length in world pixels (y down).
local function EightWay(dx, dy)
  local angle = math.floor(math.atan2(dy, dx) / (math.pi / 4) + 0.5) * (math.pi / 4)
  return math.cos(angle), math.sin(angle)
end

local function HeroStep(delta)
  local dx, dy
  if stick then
    dx, dy = stick.x, -stick.y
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

-- The scene's camera keeps the hero a little below the middle of the screen, but the map's edge never inside it;
-- the world view's layers follow it there.
function World.Follow()
  local x = math.max(screenWidth / 2, math.min(2 * EDGE - screenWidth / 2, hero.x))
  local y = math.max(screenHeight / 2, math.min(2 * EDGE - screenHeight / 2, hero.y - math.floor(screenHeight / 10)))
  local centre = Units.ToLocal(x, y)
  view:GetTransform("World").anchoredPosition = Vector2.New(-centre.x, -centre.y)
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
  World.Follow()
  Report(delta, dx ~= nil)
end

return World
