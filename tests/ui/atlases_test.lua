local t = require "testing"
local views = require "ui.views"

t.atlas("shareatlas", { red = { 40, 30, "FF0000" } })
t.atlas("blueatlas", { blue = { 20, 20, "0000FF" } })
t.atlas("greenatlas", { green = { 8, 8, "00FF00" } })
t.atlas("itematlas", { sword = { 8, 8, "FFFFFF" } })
t.atlas("petatlas", { cat = { 8, 8, "FFFFFF" } })
t.bundle("res/android/resources/ui/mainfont.kui", { { "main.ttf", t.font() } })
views.screen("IconView", {
  views.box("Back", 0, 0, 300, 300, { { kind = "Image", color = { 0, 0, 0, 1 } } }),
  views.element("Icon", { { kind = "Image" } }),
})
views.screen("GreenView", { views.element("Icon", { { kind = "Image", sprite = "greenatlas.kui:green" } }) })
views.screen("FontView", { views.element("Label", { { kind = "Text", font = "mainfont.kui:main", text = "W" } }) })

local function waitForAtlas(atlas, sprite)
  t.wait(function() return GameApp.ViewManager:TryGetSprite(atlas, sprite) end, atlas)
end

views.case("only the newest request is shown", "IconView", function(view)
  view:SetImageSprite("Icon", "blueatlas.kui", "blue", true)
  view:SetImageSprite("Icon", "ShareAtlas.kui", "red", true)
  t.equal(view:GetImageByName("Icon").sprite, ViewManager.EmptySprite)
  waitForAtlas("blueatlas.kui", "blue")
  waitForAtlas("ShareAtlas.kui", "red")
  t.near(view:GetTransform("Icon").sizeDelta, { 40, 30 })
  t.screenshot("newest"):expect(640, 360, "FF0000")

  t.logs("Atlas:[shareatlas.kui] not contains sprite:[x]", view.SetImageSprite, view, "Icon", "shareatlas.kui", "x",
    false)
  t.screenshot("unknown"):expect(640, 360, "000000")
  t.logs("atlasName not ends with 'atlas.kui'", ViewManager.TryGetSprite, GameApp.ViewManager, "share.kui", "red")

  view:SetHolonActive("Icon", false)
  t.seconds(1.2)
  t.equal(views.logged("RemoveImageAssetsReference:shareatlas.kui"), 0)
  view:DestroyHolon("Icon", 0)
  t.seconds(1.2)
  t.equal(views.logged("RemoveImageAssetsReference:shareatlas.kui"), 1)
end)

views.case("an atlas's first reference is answered later, even when it is loaded", "GreenView", function(view)
  local image = view:GetImageByName("Icon")
  image.sprite = nil
  view:SetImageSpriteByPath("Icon", "greenatlas.kui", "green", false)
  t.equal(image.sprite, GameApp.ViewManager.EmptySprite)
  t.wait(function() return image.sprite.name == "green" end, "the sprite")
  image.sprite = nil
  view:SetImageSpriteByPath("Icon", "greenatlas.kui", "green", false)
  t.equal(image.sprite.name, "green")
end)

t.case("each request for a sprite table is answered once, with its own atlas", function()
  t.allowError("lostatlas.kui")
  local manager, answers, count = GameApp.ViewManager, {}, 0
  for _, atlas in ipairs { "itematlas.kui", "petatlas.kui", "lostatlas.kui" } do
    manager:SetSpriteByAtlasName(atlas, function(sprites) answers[atlas], count = sprites, count + 1 end)
  end
  t.wait(function() return count >= 3 end, "the answers")
  views.open("IconView"):Hide()
  t.equal(count, 3)
  t.equal(answers["itematlas.kui"].sword.name, "sword")
  t.equal(answers["petatlas.kui"].cat.name, "cat")
  t.equal(answers["lostatlas.kui"], nil)
  manager:SetSpriteByAtlasName("petatlas.kui", function(sprites) count = #sprites end)
  t.equal(count, 1)
end)

t.case("a dynamic font is handed to the scripts once for each load", function()
  local calls
  ViewManager.LoadDynamicFont, calls = t.spy()
  views.open("FontView"):Hide()
  views.open("FontView"):Hide()
  t.equal(#calls, 1)
  t.ok(ViewManager.GetCharacterWidth(calls[1][1], ("W"):byte(), 14, 0) > 0)
  t.equal(ViewManager.GetCharacterHeight(calls[1][1], ("Q"):byte(), 14, 0), 0)

  Clock.scale = 40
  t.seconds(100)
  Clock.scale = 1
  t.equal(GameApp.ViewManager:TryGetSprite("shareatlas.kui", "red"), nil)
  views.open("FontView"):Hide()
  t.equal(#calls, 2)
end)
