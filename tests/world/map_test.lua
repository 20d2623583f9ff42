-- The tiled map: its thumbnail, and the window of tiles that follows the camera.
local t = require "testing"

local MAPS = "res/android/resources/map/"
local function tileColor(row, column) return ("%02X%02X%02X"):format(30 * column + 10, 40 * row + 10, 200) end
local function tiles(name, rows, columns)
  for row = 0, rows - 1 do
    for column = 0, columns - 1 do
      local cell = row .. "_" .. column
      t.bundle(MAPS .. "tiles/" .. name .. "/" .. cell .. ".kmap", { { cell .. ".png", t.png(2, 2, tileColor(row, column)) } })
    end
  end
end
tiles("forest", 6, 8)
tiles("wide", 2, 8)
t.bundle(MAPS .. "thumbnails/forest.kmap", { { "Forest.png", t.png(4, 4, "808080") } })
t.bundle(MAPS .. "thumbnails/wide.kmap", { { "other.png", t.png(4, 4, "808080") } })
t.bundle(MAPS .. "tiles/lost/0_0.kmap", { { "wrong.png", t.png(2, 2, "FFFFFF") } })

local shows = 0
t.onMapThumbnailShow = function() shows = shows + 1 end

-- The camera looks at the world's origin, which is the map's top left: map (x, y) is screen (640 + x, 360 + y).
local function expectMap(shot, x, y, color) shot:expect(640 + x, 360 + y, color) end

t.case("the window shows the tiles under the camera over the thumbnail", function()
  local map = Framework.KMap.New(1280, 720)
  map:Init(7, "Forest", 2000, 1500)
  t.wait(function() return shows == 1 end, "the thumbnail")
  t.equal(map.id, 7)
  t.equal(map.width, 2000)
  t.ok(map:GetThumbnailTexture())
  local shot = t.screenshot("thumbnail")
  expectMap(shot, 100, 100, "808080")
  expectMap(shot, -10, 100, "000000")

  map.position = Vector2.New(640, 360)
  t.near(map.position, { 640, 360 })
  t.frames(10)
  shot = t.screenshot("tiles")
  expectMap(shot, 10, 10, tileColor(0, 0))
  expectMap(shot, 300, 10, tileColor(0, 1))
  expectMap(shot, 10, 300, tileColor(1, 0))
  expectMap(shot, 620, 340, tileColor(1, 2))

  map.position = Vector2.New(1900, 1400)
  t.frames(10)
  shot = t.screenshot("moved away")
  expectMap(shot, 10, 10, "808080")
  expectMap(shot, 600, 300, "808080")

  map.position = Vector2.New(1000, 800)
  t.frames(10)
  shot = t.screenshot("back")
  expectMap(shot, 300, 300, tileColor(1, 1))
  expectMap(shot, 10, 10, tileColor(0, 0))

  map:Dispose()
  map:Dispose()
  t.equal(map:GetThumbnailTexture(), nil)
  t.screenshot("gone"):expect(700, 400, "000000")
end)

t.case("the last column is the one the width reaches, and a nameless thumbnail still shows", function()
  -- 2048 pixels are columns 0 to 7: a request for column 8 would fail and be logged.
  local map = Framework.KMap.New(1280, 720)
  map:Init(8, "wide", 2048, 300)
  t.wait(function() return shows == 2 end, "the thumbnail without its texture")
  t.equal(map:GetThumbnailTexture(), nil)
  map.position = Vector2.New(2040, 100)
  t.frames(10)
  map:Dispose()
end)

t.case("a missing thumbnail still reports, and a tile bundle without its texture stays hidden", function()
  t.allowError("thumbnails/lost.kmap")
  local map = Framework.KMap.New(640, 360)
  map:Init(9, "Lost", 256, 256)
  t.wait(function() return shows == 3 end, "the failed thumbnail")
  map.position = Vector2.New(128, 128)
  t.wait(function()
    local info = GameApp.loader:GetAssetInfo(MAPS .. "tiles/lost/0_0.kmap")
    return info and info.completed and not info.preload
  end, "the tile")
  t.frames(2)
  t.screenshot("lost"):expect(700, 400, "000000")
  map:Dispose()
end)
