-- The hero's one skill: a fire orb flies to the nearest monster and bursts into sparks there; the server's verdict
-- shows as a sound, a number that floats up and a shorter health bar.
local Connection = require "net.connection"
local Units = require "world.units"
local World = require "world.world"
local Hud = require "ui.hud"

local Combat = {}

local SKILL = 1
local REACH = 650 -- world pixels
local ORB_SPEED = 900
local MISSILE, SPARKS = 3001, 500 -- the orb's role, and the burst's effect row
local PARTICLES = 2 -- the effect category of a burst
local ABOVE_UNITS = 4096 -- an effect's depth in front of every unit
local CHEST = -40 -- where the orb starts and the damage shows, up from the feet
local effectCount = 0
local flying = {} -- casts whose orb is on its way, oldest first

local function Distance(a, b)
  return math.sqrt((a.x - b.x) ^ 2 + (a.y - b.y) ^ 2)
end

function Combat.NearestTarget()
  local hero, best = World.Hero(), nil
  if not hero then return nil end
  for _, unit in ipairs(Units.All()) do
    if unit ~= hero and Distance(unit, hero) <= REACH and (not best or Distance(unit, hero) < Distance(best, hero)) then
      best = unit
    end
  end
  return best
end

-- A copy of one of the world view's templates, at a spot in world pixels.
local function Spawn(template, x, y)
  local view = World.View()
  effectCount = effectCount + 1
  local name = template .. effectCount
  view:InstantiateHolon("Templates/" .. template, "World/Effects", name, true)
  local transform = view:GetTransform("World/Effects/" .. name)
  transform.anchoredPosition = Units.ToLocal(x, y)
  return transform
end

local function Remove(transform)
  World.View():DestroyHolon("World/Effects/" .. transform.holon.name, 0)
end

-- Runs `step(share)` each frame for `seconds`, with `share` going from 0 to 1.
local function Animate(seconds, step)
  local started = Clock.time
  repeat
    Tasklet.WaitFrames(1)
    local share = math.min(1, (Clock.time - started) / seconds)
    step(share)
  until share >= 1
end

local function FloatDamage(x, y, damage)
  local label = Spawn("Damage", x, y)
  local text = label.holon:GetComponent("Text")
  text.text = "-" .. damage
  Animate(0.9, function(share)
    label.anchoredPosition = Units.ToLocal(x, y - 40 * share)
    text.color = Color.New(1, 0.9, 0.3, 1 - share * share)
  end)
  Remove(label)
end

local function Land(cast)
  local hit, target = cast.hit, Units.Get(cast.hit.target)
  Hud.Play("hit")
  if not target then return end
  Units.SetHp(target, hit.hp)
  if target.role == "boss" then Hud.UpdateBoss() end
  local x, y = target.x, target.y + CHEST
  if hit.hp == 0 then Hud.Notice(target.name .. "倒下了，又爬了起来！") end
  FloatDamage(x, y - 30, hit.damage)
  if hit.hp == 0 then -- the server brings it back at once
    Units.SetHp(target, target.maxHp)
    if target.role == "boss" then Hud.UpdateBoss() end
  end
end

-- The orb flies from the hero's chest to the target, wherever it walks, and bursts at its feet.
local function Fly(cast)
  local hero, target = World.Hero(), cast.target
  local orb = Framework.KEffect.New("orb")
  orb:Load(MISSILE, 1, 3)
  orb.position = Vector2.New(hero.x, hero.y + CHEST)
  orb.depth = ABOVE_UNITS
  orb:Play(true)
  local arrived, started = false, Clock.time
  orb:Emit(ORB_SPEED, Framework.KEffect.EmitTarget.New(target.id), SPARKS, PARTICLES, function() arrived = true end)
  while not arrived and Clock.time - started < 2 do Tasklet.WaitFrames(1) end -- a target that left is not reached
  GameApp.CreateTasklet(function()
    Animate(1, function() end) -- the burst's time
    orb:Dispose()
  end)
  local waited = 0
  while not cast.hit and waited < 60 do -- the server's answer may still be on its way
    Tasklet.WaitFrames(1)
    waited = waited + 1
  end
  for i, waiting in ipairs(flying) do
    if waiting == cast then table.remove(flying, i) break end
  end
  if cast.hit then Land(cast) end
end

-- Says whether there was anything in reach.
function Combat.CastAtNearest()
  local target = Combat.NearestTarget()
  if not target then
    Hud.Notice("附近没有目标")
    return false
  end
  Connection.Send("Cast", { skill = SKILL, target = target.id })
  Hud.Play("cast")
  local cast = { target = target }
  flying[#flying + 1] = cast
  GameApp.CreateTasklet(function() Fly(cast) end)
  return true
end

-- The server's word on a cast: the first orb still waiting gets it. Others' hits show at once.
function Combat.OnHit(message)
  for _, cast in ipairs(flying) do
    if not cast.hit and cast.target.id == message.target then
      cast.hit = message
      return
    end
  end
  GameApp.CreateTasklet(function() Land({ hit = message }) end)
end

return Combat
