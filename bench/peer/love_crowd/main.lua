-- The crowd scene as a new user writes it in LOVE: a table of units moved in love.update, sorted by y and drawn back
-- to front with one love.graphics.draw of a quad of the sheet per part. The argument after the game folder names
-- the picture of the last frame.
local Crowd = require "crowd"

local sheet, poses
local units = {}
local frame = 0
local picture = arg[2]

function love.load()
  sheet = love.graphics.newImage("sheet.png")
  poses = {}
  for pose = 0, Crowd.POSES - 1 do
    poses[pose] = love.graphics.newQuad(pose * Crowd.PART_SIZE, 0, Crowd.PART_SIZE, Crowd.PART_SIZE,
      sheet:getDimensions())
  end
  for id = 1, Crowd.units do
    local x, y = Crowd.Place(id, 0)
    units[id] = { id = id, x = x, y = y }
  end
end

local function Behind(a, b)
  if a.y ~= b.y then return a.y < b.y end
  return a.id < b.id
end

function love.update()
  frame = frame + 1
  local last = Crowd.Tick(frame)
  for _, unit in ipairs(units) do
    unit.x, unit.y = Crowd.Place(unit.id, frame)
  end
  table.sort(units, Behind)
  if last then
    love.graphics.captureScreenshot(function(shot)
      local file = assert(io.open(picture, "wb"))
      file:write(shot:encode("png"):getString())
      file:close()
      love.event.quit()
    end)
  end
end

function love.draw()
  local pose = poses[Crowd.Pose(frame)]
  local half, size = Crowd.PART_SIZE / 2, Crowd.PART_SIZE
  love.graphics.setColor(1, 1, 1, 1)
  for _, unit in ipairs(units) do
    for _, offset in ipairs(Crowd.PARTS) do
      love.graphics.draw(sheet, pose, unit.x + offset[1] - half, unit.y + offset[2] - size)
    end
  end
end
