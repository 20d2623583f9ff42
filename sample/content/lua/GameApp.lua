-- The sample game's first script. The client runs it once the update is done, then calls the functions below.
GameLuaInterface = {}

local Game = require "game"

function GameAppInit(width, height)
  Game.Start(width, height)
end

function GameAppUpdate()
  Game.Update(Clock.delta)
end

function GameAppUnInit()
  Game.Stop()
end
