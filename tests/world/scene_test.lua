local t = require "testing"
local views = require "ui.views"

local MAP_DIR = "res/android/resources/map/"
local TILE_COLORS = { "804000", "408000" }
for row = 0, 5 do
  for column = 0, 7 do
    local name = row .. "_" .. column
    t.bundle(MAP_DIR .. "tiles/meadow/" .. name .. ".kmap",
      { { name .. ".png", t.png(4, 4, TILE_COLORS[(row + column) % 2 + 1]) } })
  end
end
t.bundle(MAP_DIR .. "thumbnails/meadow.kmap", { { "meadow.png", t.png(8, 6, "202020") } })
t.atlas("dropatlas", { coin = { 40, 40, "FFFF00" } })
t.bundle("res/android/drops/gem.ab", {
  { "gem_tex_rgb.png", t.png(300, 150, "00FFFF") },
  { "gem_txt.txt", "gem;0;0;300;150;0.5;0.5\r\n" },
})
views.screen("HudView", { views.box("Fire", 540, 300, 100, 100, { { kind = "Image" }, { kind = "Button" } }) })

local function withIcon(unit, x, y)
  unit:MoveTo(Vector2.New(x, y))
  unit:SetImageBySprite("dropatlas.kui", "coin", 100)
  t.wait(function() local image = unit.transform:Find("Iconcoin") return image and image:GetComponent("SpriteRenderer").sprite end,
    "the icon")
end

t.case("the camera follows the main unit within the map", function()
  local scene = GameApp.CreateScene(3, "meadow", 2000, 1500)
  t.equal(GameApp.scene, scene)
  t.equal(scene.map.width, 2000)
  t.wait(function() return scene:GetCurrentMapThumbnailTexture() end, "the thumbnail")
  local hero = scene:CreateUnit(1)
  hero:MoveTo(Vector2.New(100, 100))
  hero.mainUnit = true
  t.near(scene.mapPosition, { 100, 100 })
  -- Where two tiles meet tells where the camera stands.
  local function tilesMeetAt(x, what)
    t.wait(function()
      local shot = t.screenshot()
      return shot:pixel(x - 4, 10) == 0x80 and shot:pixel(x + 4, 10) == 0x40
    end, what)
  end
  tilesMeetAt(256, "tile 0_0 at the top left")
  hero:MoveTo(Vector2.New(1000, 800))
  tilesMeetAt(152, "the camera at (1000, 728)")
  hero:MoveTo(Vector2.New(5000, -50))
  tilesMeetAt(48, "the camera held inside the map's edges")
  t.screenshot("meadow")

  -- A new scene or map leaves the old ones to the script.
  local map = scene.map
  scene:LoadMap(4, "meadow", 2000, 1500)
  t.ok(scene.map ~= map)
  t.equal(map.width, 2000)
  map:Dispose()
  local next = GameApp.CreateScene(5, "meadow", 2000, 1500)
  t.equal(GameApp.scene, next)
  t.equal(scene.map.id, 4)
  scene:Dispose()
  t.equal(scene.map, nil)
  next:Dispose()
end)

t.case("a click off the interface picks the units under it", function()
  local scene = GameApp.CreateScene(3, "meadow", 2000, 1500)
  local hero = scene:CreateUnit(1)
  hero.mainUnit = true
  hero:MoveTo(Vector2.New(1000, 800))
  local first, second = scene:CreateUnit(2), scene:CreateUnit(3)
  withIcon(first, 1000, 728)
  withIcon(second, 1010, 728)

  local handler, picks = t.spy()
  local touched, touches = t.spy()
  t.onAnyTouch = touched
  scene.touchCallback = handler
  t.click(640, 360)
  t.click(640, 500)
  t.equal(#picks, 2)
  t.near({ picks[1][1], picks[1][2] }, { 1000, 728 })
  t.deep({ picks[1][3][0], picks[1][3][1], #picks[1][3] }, { 2, 3, 2 })
  t.near({ picks[2][1], picks[2][2] }, { 1000, 868 })
  t.equal(picks[2][3], nil, "nothing hit gives nil")

  local hud = views.open("HudView")
  t.click(1180, 60)
  t.equal(#picks, 2, "a click on a button picks nothing")
  t.equal(#touches, 3, "but counts as a touch")
  hud:Hide()

  scene.touchCallback = nil
  t.click(640, 360)
  t.equal(#picks, 2)
  scene:Dispose()
end)

t.case("still images take their size, scale and order, and a reset blanks them", function()
  local scene = Framework.KScene.New()
  local drop = scene:CreateUnit(1)
  drop:MoveTo(Vector2.New(0, 40))
  drop:SetImage("drops/gem.ab", "gem", 100)
  local function image()
    return drop.transform.childCount > 0 and drop.transform:GetChild(0):GetComponent("SpriteRenderer")
  end
  t.wait(function() return image() and image().sprite end, "the gem")
  t.equal(image().drawMode, 1)
  t.near(image().size, { 100, 50 })
  t.equal(image().sortingOrder, 40)
  t.near(image().transform.localScale, { 1, 1, 1 })
  drop:SetImage("drops/gem.ab", "gem", 400)
  t.wait(function() return image().drawMode == 0 end, "the gem drawn simply")

  drop:SetImageBySprite("dropatlas.kui", "coins", 100)
  t.wait(function() return image().sprite == nil end, "no icon for a sprite that the atlas lacks")
  t.expectError("Atlas:[dropatlas.kui] not contains sprite:[coins]")
  drop:SetImageBySprite("dropatlas.kui", "coin", 100)
  t.wait(function() return image().sprite.name == "coin" end, "the coin")
  t.near(image().transform.localScale, { 100, 100, 0 })
  t.equal(drop.transform.childCount, 1, "both kinds share one image")
  t.near(drop.transform.localScale, { 1, 1, 1 }, "the unit itself is never scaled")
  t.ok(drop:Intersect(Vector3.New(15, -55, 0)))
  t.ok(not drop:Intersect(Vector3.New(25, -40, 0)))

  drop:SetImage("drops/gem.ab", "gem", 100)
  drop:Reset()
  t.frames(10)
  t.equal(image().sprite, nil, "a blank unit shows no icon")
  t.ok(not drop:Intersect(Vector3.New(0, -40, 0)))
  scene:Dispose()
end)
