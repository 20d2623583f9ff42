-- The crowd scene as a game script plays it in Lantern: units of the scene, each dressed in three parts of one
-- role, running to the right and moved by the script in every frame. The scene has no map, so the script steps it
-- itself, in every frame as the main loop would at each framework step; the scene sorts the parts by depth.
GameLuaInterface = {}

local Crowd = require "crowd"

local ROLE, RUN, RIGHT = 1001, 3, 3
local PART_NAMES = { "back", "middle", "front" } -- as the depth table orders them

local scene
local units = {}
local frame = 0
local still = false

function GameAppInit()
  scene = Framework.KScene.New()
  -- The camera centres a tenth of the screen above the main unit, so it shows (0, 0) to (1280, 720).
  scene:OnMainUnitMove(Vector2.New(Crowd.SCREEN_WIDTH / 2, Crowd.SCREEN_HEIGHT * 0.6))
  for id = 1, Crowd.units do
    local unit = scene:CreateUnit(id)
    for part, offset in ipairs(Crowd.PARTS) do
      unit:SetPart(PART_NAMES[part], ROLE, part == 2, offset[1], offset[2])
    end
    unit.dir = RIGHT
    unit:MoveTo(Crowd.Place(id, 0))
    unit:PlayAction(RUN, true, false)
    units[id] = unit
  end
end

function GameAppUpdate()
  if still then return end
  frame = frame + 1
  still = Crowd.Tick(frame)
  for id = 1, #units do
    units[id]:MoveTo(Crowd.Place(id, frame))
  end
  scene:Update()
  scene:UpdateUnitDepth()
  if still then
    for id = 1, #units do units[id]:SetFreeze(true) end
    print("crowd still")
  end
end
