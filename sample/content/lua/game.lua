-- The game: it opens the world and the HUD, then logs in and hands each server message to the part that wants it.
local Connection = require "net.connection"
local World = require "world.world"
local Combat = require "world.combat"
local Hud = require "ui.hud"
local Chat = require "ui.chat"
local Settings = require "ui.settings"
local Panels = require "ui.panels"

local Game = {}

local function OnWelcome(message)
  Connection.Scramble(message.token)
  GameApp.CloseUpdaterView()
  World.Enter(message.hero, message.units)
  Hud.ShowBoss(World.FindRole("boss"))
  Hud.PlayMusic()
  Chat.Add("系统", message.greeting)
  print("entered the world as " .. message.hero.name .. " with " .. #message.units .. " others")
end

local handlers = {
  Welcome = OnWelcome,
  Move = function(message) World.MoveUnit(message.id, message.x, message.y) end,
  Hit = function(message) Combat.OnHit(message) end,
  Chat = function(message) Chat.Add(message.from, message.text) end,
}

-- The link in the server's warning walks the hero to the boss.
local function FollowLink(payload)
  local boss = World.FindRole("boss")
  if payload == "boss" and boss then
    Panels.Close("ChatView")
    World.WalkTo(boss.x, boss.y + 90)
  end
end

function Game.Start()
  Hud.onSkill = Combat.CastAtNearest
  Chat.onLink = FollowLink
  World.Open(function()
    Hud.Open(function()
      Settings.Apply()
      Connection.Open(handlers)
    end)
  end)
end

function Game.Update(delta)
  Connection.Poll()
  World.Update(delta)
  Hud.Update(delta)
end

function Game.Stop()
  Connection.Close()
end

return Game
