-- The sample game's first script. The client runs it once the update is done, then calls the functions below.
GameLuaInterface = {}

local Game = require "game"
local Units = require "world.units"

-- The client looks its entry points up in this table once, after this script has run.
GameLuaInterface.OnHeadPanelLoadComplete = Units.OnPanelLoaded

function GameAppInit()
  Game.Start()
end

function GameAppUpdate()
  Game.Update(Clock.delta)
end

function GameAppUnInit()
  Game.Stop()
end
