-- The hero's one skill. Its table row plays the cast: the hero's skill action, its sound, and a fire orb that flies to
-- the nearest monster and bursts into sparks there. The server's verdict shows once the orb is there, as a sound, a
-- number that floats up and a shorter health bar.
local Connection = require "net.connection"
local Units = require "world.units"
local World = require "world.world"
local Hud = require "ui.hud"

local Combat = {}

local SKILL = 1
local REACH = 650 -- world pixels
local ORB_SPEED = 900 -- pixels a second, as the skill's row flies it
local AT_UNITS = 1 -- the cast's targets are unit ids
local CHEST = -40 -- where the damage shows, up from the feet; the orb flies at that height by itself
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

local function Land(cast)
  local hit, target = cast.hit, Units.Get(cast.hit.target)
  Hud.Play("hit")
  if not target then return end
  Units.SetHp(target, hit.hp)
  if target.role == "boss" then Hud.UpdateBoss() end
  if hit.hp == 0 then Hud.Notice(target.name .. "倒下了，又爬了起来！") end
  Hud.FloatDamage(target.x, target.y + CHEST, hit.damage)
  if hit.hp == 0 then -- the server brings it back at once
    Units.SetHp(target, target.maxHp)
    if target.role == "boss" then Hud.UpdateBoss() end
  end
end

-- Waits for the orb to get there and for the server's answer, which may come first or later.
local function Await(cast)
  local waited = 0
  while (Clock.time < cast.arrives or not cast.hit) and waited < 120 do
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
  local hero, target = World.Hero(), Combat.NearestTarget()
  if not target then
    Hud.Notice("附近没有目标")
    return false
  end
  Connection.Send("Cast", { skill = SKILL, target = target.id })
  Units.Face(hero, target.x, target.y)
  hero.actor:CastSkill(SKILL, hero.x, hero.y, AT_UNITS, { target.id }, function() Units.Resume(hero) end, true, false,
    0, 0)
  local cast = { target = target, arrives = Clock.time + Distance(hero, target) / ORB_SPEED }
  flying[#flying + 1] = cast
  GameApp.CreateTasklet(function() Await(cast) end)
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
