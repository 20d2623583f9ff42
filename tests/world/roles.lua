-- Roles, action sheets and depth tables for the tests of the world.
local t = require "testing"

local roles = {}

-- A plain black map of 2000 × 1500 pixels.
local MAP_DIR = "res/android/resources/map/"
for row = 0, 5 do
  for column = 0, 7 do
    local name = row .. "_" .. column
    t.bundle(MAP_DIR .. "tiles/plain/" .. name .. ".kmap", { { name .. ".png", t.png(2, 2, "000000") } })
  end
end
t.bundle(MAP_DIR .. "thumbnails/plain.kmap", { { "plain.png", t.png(2, 2, "000000") } })

-- The current scene, on the plain map, with the camera's centre at logical (1000, 1000): the screen's
-- (640, 360).
function roles.scene()
  local scene = GameApp.CreateScene(1, "plain", 2000, 1500)
  scene:OnMainUnitMove(Vector2.New(1000, 1072))
  return scene
end

local ACTION_DIR = "res/android/assets/action/"

-- Each frame is one cell of a sheet, `size` pixels square, standing on its bottom centre. The alpha sheet lets
-- the left half of every frame show and hides the right half, so that mirroring is visible.
local function sheet(stem, colors, size)
  local rectangles, alphaRectangles, lines = {}, {}, {}
  for i, color in ipairs(colors) do
    local x = (i - 1) * size
    rectangles[i] = { x, 0, size, size, color }
    alphaRectangles[i] = { x, 0, size / 2, size, "FFFFFF" }
    lines[i] = string.format("%d;%d;0;%d;%d;0.5;0", i - 1, x, size, size)
  end
  return {
    { stem .. "_tex_rgb.png", t.png(size * #colors, size, "000000", rectangles) },
    { stem .. "_tex_a.png", t.png(size * #colors, size, "000000", alphaRectangles) },
    { stem .. "_txt.txt", table.concat(lines, "\r\n") .. "\r\n" },
  }
end

-- Declares a role of Type 2 with its actions: { [action] = { colours of its frames } }, drawn for the listed
-- art directions. With `onDemand` its bundles come from the server at their first use, some frames later.
function roles.role(id, actions, directions, size, onDemand)
  local list, rows = {}, {}
  for action, colors in pairs(actions) do
    local resId = id * 100 + action
    list[#list + 1] = action .. "|" .. resId
    local frames = {}
    for i = 1, #colors do frames[i] = i - 1 end
    rows[#rows + 1] = { resId, action, #colors - 1, table.concat(frames, ","), "", size or 20, size or 20, 0, 0 }
    for _, direction in ipairs(directions) do
      local stem = string.format("%d_%d_%d", id, action, direction)
      t.bundle(string.format("%s2/%d/%s.ab", ACTION_DIR, id, stem), sheet(stem, colors, size or 20),
        { onDemand = onDemand })
    end
  end
  table.sort(list)
  return { id, "role " .. id, 2, table.concat(list, ",") }, rows
end

-- The tables of the given roles, with one depth order for every action and direction.
function roles.tables(roleRows, actionRows, order, extraActions)
  t.table("RoleResCFG", { { "ID", "Desc", "Type", "Actions" }, unpack(roleRows) })
  t.table("ActionResCFG",
    { { "ID", "ActionID", "MaxFrame", "Frames", "Sounds", "Width", "Height", "OffsetX", "OffsetY" }, unpack(actionRows) })
  t.table("PartDepthCFG", { { "ID", "Order" }, { 1, order } })
  local depthRows = {}
  for _, action in ipairs(extraActions) do
    depthRows[#depthRows + 1] = { action, "action " .. action, 1, 1, 1, 1, 1, 1, 1, 1, 1 }
  end
  t.table("ActionDirectionDepthCFG", {
    { "ID", "Desc", "NONE", "UP", "RIGHTUP", "RIGHT", "RIGHTDOWN", "DOWN", "LEFTDOWN", "LEFT", "LEFTUP" },
    unpack(depthRows),
  })
end

-- A unit's part renderer, by the part's name.
function roles.renderer(unit, part)
  return unit.transform:Find(part):GetComponent("SpriteRenderer")
end

-- The sheet that a part shows, by the name of its bundle; nil before it shows one.
function roles.sheetOf(unit, part)
  local sprite = roles.renderer(unit, part).sprite
  return sprite and (sprite.texture.name:gsub("_tex_rgb$", ""))
end

return roles
