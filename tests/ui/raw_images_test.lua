local t = require "testing"
local views = require "ui.views"

local folder = "res/android/resources/texture/"
t.bundle(folder .. "slow.ab", { { "slow.png", t.png(8, 8, "FF0000") } })
t.bundle(folder .. "quick.ab", { { "quick.png", t.png(64, 32, "0000FF") } })
t.bundle(folder .. "pair.ab", { { "first.png", t.png(4, 4, "00FF00") }, { "second.png", t.png(4, 4, "FFFFFF") } })
t.bundle(folder .. "none.ab", { { "none.txt", "" } })
views.screen("PhotoView", {
  views.element("Photo", { active = false, { kind = "RawImage" } }),
  views.box("Other", 300, 0, 10, 10, { { kind = "RawImage" } }),
})

local function waitForTexture(view, name, texture)
  local image = view:GetRawImageByName(name)
  t.wait(function() return image.texture and image.texture.name == texture end, texture)
end

views.case("the newest request wins over a slower, older one", "PhotoView", function(view)
  view:LoadTextureToRawImageByPath("Other", "quick.ab", 5, 6)
  waitForTexture(view, "Other", "quick")
  t.near(view:GetTransform("Other").sizeDelta, { 5, 6 })

  view:LoadTexutreToRawImage("Photo", "slow.ab", 0, 0)
  view:LoadTexutreToRawImage("Other", "slow.ab", 0, 0)
  view:LoadTexutreToRawImage(view:GetRawImageByName("Photo"), "quick.ab", 100, 0)
  t.equal(view:GetRawImageByName("Photo").texture, ViewManager.EmptyTexture)
  waitForTexture(view, "Other", "slow")
  t.near(view:GetTransform("Photo").sizeDelta, { 64, 32 })
  t.screenshot("photo"):expect(640, 360, "0000FF")
end)

views.case("a texture stays loaded when its replacement fails, and goes with the view", "PhotoView", function(view)
  local function outlastTheSweep()
    Clock.scale = 40
    t.seconds(100)
    Clock.scale = 1
  end
  t.allowError("lost.ab")
  view:LoadTexutreToRawImage("Photo", "quick.ab", 0, 0)
  waitForTexture(view, "Photo", "quick")
  view:LoadTexutreToRawImage("Photo", "lost.ab", 0, 0)
  outlastTheSweep()
  t.screenshot("kept"):expect(640, 360, "0000FF")

  local texture = view:GetRawImageByName("Photo").texture
  view:Hide()
  outlastTheSweep()
  t.equal(pcall(function() return texture.width end), false)
end)

views.case("odd bundles are logged, and a destroyed raw image is passed over", "PhotoView", function(view)
  t.expectError("objs.Length != 1", 2)
  t.expectError("texture == null")
  view:LoadTexutreToRawImage("Other", "pair.ab", 0, 0)
  view:LoadTextureToRawImageByOrgin("", "Photo", "pair.ab", 0, 0)
  view:DestroyHolon("Other", 0)
  waitForTexture(view, "Photo", "first")
  view:LoadTexutreToRawImage("Photo", "none.ab", 0, 0)
  t.wait(function() return not view:GetRawImageByName("Photo").texture end, "the empty bundle")
end)

views.case("a script may run the filling routine itself", "PhotoView", function(view)
  local asset
  GameApp.uiLoader:Load(folder .. "quick.ab", function(_, loaded) asset = loaded end, 5)
  t.wait(function() return asset end, "the bundle")
  local waiting = { { rawImage = view:GetRawImageByName("Photo"), width = 3, height = 4 } }
  GameApp.CreateTasklet(view:LoadTextrueToRawImageAsync("any", asset, waiting))
  waitForTexture(view, "Photo", "quick")
end)
