-- The bridges of labels, images, raw images and their effects.
local t = require "testing"
local views = require "ui.views"
local box = views.box

t.atlas("shareatlas", {
  coin = { 40, 20, "FFFF00" },
  frame = { 30, 30, "00FF00", border = { 8, 8, 8, 8 } },
  half = { 40, 20, "FF0000", { { 0, 0, 20, 20, "FF000000" } } },
})
t.view("GraphicsView", {
  { kind = "RectTransform" },
  { kind = "FullScreen" },
  box("Label", 0, 0, 200, 100, { { kind = "Text", text = "■", fontSize = 60, alignment = 4, alignByGeometry = true } }),
  box("OwnFont", 0, -200, 200, 50, { { kind = "Text", text = "汉字", fontSize = 20, font = "face" } }),
  box("Icon", -300, 0, 100, 100, { { kind = "Image", sprite = "shareatlas.kui:coin" } }),
  box("Frame", -300, 200, 100, 100, { { kind = "Image", sprite = "shareatlas.kui:frame", type = 3, fillMethod = 3, fillOrigin = 2 } }),
  box("Half", -500, 0, 40, 20, { { kind = "Image", sprite = "shareatlas.kui:half" } }),
  box("Raw", 300, 0, 100, 100, { { kind = "RawImage", texture = "quarters" } }),
  box("Five", 500, 0, 10, 10, { { kind = "RawImage", texture = "five", uvRect = { 0, 0, 0.5, 0.5 } } }),
  box("Snapped", 500, 250, 20, 20, { { kind = "Canvas" }, box("Dot", 0.25, 0, 10.5, 10, { { kind = "RawImage" } }) }),
  box("Outlined", 0, 200, 40, 40, { { kind = "Image" }, { kind = "Outline", effectDistance = { 4, -4 } } }),
  box("Shadowed", 200, 200, 40, 40, { { kind = "Image" }, { kind = "Shadow", effectColor = { 1, 0, 0, 1 }, effectDistance = { 4, -4 } } }),
}, {
  { "quarters.png", t.png(256, 128, "0000FF", { { 0, 64, 128, 64, "FF00FF" } }) },
  { "five.png", t.png(5, 7, "FFFFFF") },
  { "face.ttf", t.font() },
})

local function case(title, body) views.case(title, "GraphicsView", body) end

case("a label measures itself within the call", function(view)
  local Text = ViewScriptTextHelper
  Text.SetTextFontSize_ByName(view, "Label", 20)
  Text.SetTextText_ByName(view, "Label", "一二三四五六七八")
  t.equal(Text.GetTextPreferredWidth_ByName(view, "Label"), 160)
  local oneLine = Text.GetTextPreferredHeight_ByName(view, "Label")
  ViewScriptRectTransformHelper.SetRectTransformSizeDelta_X_ByName(view, "Label", 60)
  t.equal(Text.GetTextPreferredHeight_ByName(view, "Label"), 3 * oneLine)
  t.equal(Text.GetTextFlexibleWidth_ByName(view, "Label"), -1)
  t.equal(Text.GetTextPreferredWidth_ByName(view, "OwnFont"), 40)

  Text.SetTextText_ByName(view, "Label", nil)
  t.equal(Text.GetTextText_ByName(view, "Label"), "")
  t.near(Text.Text_GetTextAnchorPivot(4), { 0.5, 0.5 })
  t.equal(Text.Text_GetTextAnchorPivot_X(9), 0)
  t.equal(Text.Text_GetTextAnchorPivot_XY(0)[1], 1)
end)

case("generation settings feed the label's generator", function(view)
  local Text = ViewScriptTextHelper
  local settings = Text.Text_GetGenerationSettings_ByName(view, "Label", { 0, 0 })
  t.equal(settings.fontSize, 60)
  t.equal(settings.font, Text.GetTextFont_ByName(view, "Label"))
  local generator = Text.GetTextCachedTextGeneratorForLayout_ByName(view, "Label")
  t.equal(generator, Text.GetTextCachedTextGeneratorForLayout_ByPath(view, "Label"))
  t.equal(generator:GetPreferredWidth("汉字", settings), 120)
  t.equal(t.logs("Nothing", Text.Text_GetGenerationSettings_ByName, view, "Nothing", nil).lineSpacing, 0)
end)

case("colour and cross-fades reach the pixels", function(view)
  local Text = ViewScriptTextHelper
  Text.SetTextColor_HexString_ByName(view, "Label", "FF0000")
  t.screenshot("red"):expect(640, 360, "FF0000")

  Clock.scale = 0
  Text.Text_CrossFadeAlpha_ByName(view, "Label", 0, 0.1, false)
  t.frames(10)
  t.screenshot("paused"):expect(640, 360, "FF0000")
  Text.Text_CrossFadeAlpha_ByName(view, "Label", 0, 0.1, true)
  t.frames(10)
  Clock.scale = 1
  t.screenshot("faded"):expect(640, 360, "000000")
  t.equal(Text.GetTextColor_A_ByName(view, "Label"), 1)

  local renderer = Text.GetTextCanvasRenderer_ByName(view, "Label")
  Text.Text_CrossFadeColor_ByName(view, "Label", { 0, 1, 0, 0.5 }, 0, false, true, false)
  t.near(renderer.color, { 1, 1, 1, 0.5 })
  Text.Text_CrossFadeColor_ByName(view, "Label", { 0, 1, 0, 1 }, 0, false, false)
  t.near(renderer.color, { 0, 1, 0, 0.5 })
end)

case("a label rebuilds its mesh at the pre-render stage, unless it is culled", function(view)
  local Text = ViewScriptTextHelper
  local renderer = Text.GetTextCanvasRenderer_ByName(view, "Label")
  local drawn = renderer.vertexCount
  Text.SetTextText_ByName(view, "Label", "■■")
  Text.Text_Rebuild_ByName(view, "Label", 1)
  t.equal(renderer.vertexCount, drawn)
  Text.Text_Rebuild_ByName(view, "Label", 3)
  t.ok(renderer.vertexCount > drawn, "rebuilt")

  drawn = renderer.vertexCount
  Text.Text_Cull_ByName(view, "Label", Rect.New(0, 0, 1, 1), false)
  Text.SetTextText_ByName(view, "Label", "■■■")
  Text.Text_Rebuild_ByName(view, "Label", 3)
  t.equal(renderer.vertexCount, drawn)
  Text.Text_Cull_ByName(view, "Label", Rect.New(-1000, -1000, 2000, 2000), true)
  t.frames(1)
  t.ok(renderer.vertexCount > drawn, "rebuilt once shown")

  Text.SetTextMaterial_ByName(view, "Label", ViewScriptCanvasHelper.Canvas_GetETC1SupportedCanvasMaterial())
  t.equal(Text.GetTextMaterial_ByName(view, "Label"), ViewScriptCanvasHelper.Canvas_GetETC1SupportedCanvasMaterial())
  Text.SetTextMaterial_ByName(view, "Label", nil)
  t.equal(Text.GetTextMaterial_ByName(view, "Label"), Text.GetTextDefaultMaterial_ByName(view, "Label"))
end)

case("dirty callbacks run once for each change", function(view)
  local Text = ViewScriptTextHelper
  local spy, calls = t.spy()
  local function dirty(text)
    Text.Text_SetVerticesDirty_ByName(view, "Label")
    Text.Text_SetAllDirty_ByName(view, "Label")
    for _ = 1, 2 do Text.SetTextText_ByName(view, "Label", text) end
    t.frames(2)
    return #calls
  end
  Text.Text_RegisterDirtyVerticesCallback_ByName(view, "Label", spy)
  t.equal(dirty("a"), 3)
  Text.SetTextEnabled_ByName(view, "Label", false)
  t.equal(dirty("b"), 3)
  Text.Text_UnregisterDirtyVerticesCallback_ByName(view, "Label", spy)
  Text.SetTextEnabled_ByName(view, "Label", true)
  t.equal(dirty("c"), 3)
end)

case("a dirty callback may recurse without end or destroy its element", function(view)
  local Text = ViewScriptTextHelper
  local function again() Text.Text_SetVerticesDirty_ByName(view, "Label") end
  Text.Text_RegisterDirtyVerticesCallback_ByName(view, "Label", again)
  t.ok(not pcall(again))
  Text.Text_UnregisterDirtyVerticesCallback_ByName(view, "Label", again)

  Text.Text_RegisterDirtyVerticesCallback_ByName(view, "Label", function() view:Hide() end)
  Text.SetTextText_ByName(view, "Label", "gone")
  t.frames(2)
end)

case("an image's sprite, fill and native size", function(view)
  local Image = ViewScriptImageHelper
  local coin, frame = Image.GetImageSprite_ByName(view, "Icon"), Image.GetImageSprite_ByName(view, "Frame")
  Image.SetImageOverrideSprite_ByName(view, "Icon", frame)
  t.ok(Image.GetImageHasBorder_ByName(view, "Icon"))
  t.screenshot("override"):expect(340, 360, "00FF00")
  Image.SetImageOverrideSprite_ByName(view, "Icon", nil)
  t.equal(Image.GetImageOverrideSprite_ByName(view, "Icon"), coin)
  Image.Image_SetNativeSize_ByName(view, "Icon")
  t.near(Image.GetImageRectTransform_ByName(view, "Icon").sizeDelta, { 40, 20 })

  Image.SetImageFillMethod_ByName(view, "Frame", 3)
  t.equal(Image.GetImageFillOrigin_ByName(view, "Frame"), 2)
  Image.SetImageFillMethod_ByName(view, "Frame", 0)
  t.equal(Image.GetImageFillOrigin_ByName(view, "Frame"), 0)
  Image.SetImageFillOrigin_ByName(view, "Frame", 2)
  Image.Image_OnAfterDeserialize_ByName(view, "Frame")
  t.equal(Image.GetImageFillOrigin_ByName(view, "Frame"), 0)
  Image.SetImageFillAmount_ByName(view, "Frame", 1.5)
  t.equal(Image.GetImageFillAmount_ByName(view, "Frame"), 1)
  t.equal(Image.GetImageMaterial_ByName(view, "Frame"), ViewScriptCanvasHelper.Canvas_GetDefaultCanvasMaterial())
end)

case("an image is hit only where its sprite is opaque enough", function(view)
  local Image = ViewScriptImageHelper
  -- The left half of the sprite is clear, the right half opaque.
  for _, row in ipairs { { 0, true, true }, { 0.5, false, true }, { 1, false, true }, { 1.5, false, false } } do
    Image.SetImageAlphaHitTestMinimumThreshold_ByName(view, "Half", row[1])
    t.deep({ Image.Image_IsRaycastLocationValid_ByName(view, "Half", { 130, 360 }, nil),
      Image.Image_Raycast_ByPath(view, "Half", { 150, 360 }, nil) }, { row[2], row[3] }, "threshold " .. row[1])
  end
  t.equal(t.logs("Nowhere", Image.Image_IsRaycastLocationValid_ByName, view, "Nowhere", nil, nil), false)
  t.raises("out of bounds", Image.Image_IsRaycastLocationValid_ByPath, view, "Half", { 1 }, nil)
end)

case("a raw image marks its mesh for a new rectangle only, and only while it is active", function(view)
  local Raw = ViewScriptRawImageHelper
  local spy, calls = t.spy()
  Raw.RawImage_RegisterDirtyVerticesCallback_ByName(view, "Raw", spy)
  Raw.SetRawImageUvRect_ByName(view, "Raw", Rect.New(0, 0, 1, 1))
  t.equal(#calls, 0)
  Raw.SetRawImageUvRect_ByPath(view, "Raw", Rect.New(0.25, 0, 0.5, 1))
  t.equal(#calls, 1)
  Raw.SetRawImageEnabled_ByName(view, "Raw", false)
  Raw.SetRawImageUvRect_ByName(view, "Raw", Rect.New(0, 0, 1, 1))
  t.equal(#calls, 1)
  t.near(Raw.GetRawImageUvRect_ByOrgin(view, "", "Raw"), { 0, 0, 1, 1 })
  t.near(t.logs("Nowhere", Raw.GetRawImageUvRect_ByName, view, "Nowhere"), { 0, 0, 0, 0 })
end)

case("a raw image shows its part of the texture", function(view)
  local Raw = ViewScriptRawImageHelper
  Raw.SetRawImageUvRect_ByName(view, "Raw", Rect.New(0, 0, 0.5, 0.5))
  Raw.RawImage_SetNativeSize_ByName(view, "Raw")
  t.near(Raw.GetRawImageRectTransform_ByName(view, "Raw").sizeDelta, { 128, 64 })
  local shot = t.screenshot("quarter")
  shot:expect(880, 332, "FF00FF")
  shot:expect(1000, 388, "FF00FF")
  Raw.RawImage_SetNativeSize_ByName(view, "Five")
  t.near(Raw.GetRawImageRectTransform_ByName(view, "Five").sizeDelta, { 2, 4 })

  local order = ""
  Raw.RawImage_RegisterDirtyMaterialCallback_ByName(view, "Raw", function() order = order .. "material" end)
  Raw.RawImage_RegisterDirtyVerticesCallback_ByName(view, "Raw", function() order = order .. "vertices " end)
  Raw.SetRawImageTexture_ByName(view, "Raw", nil)
  t.equal(order, "vertices material")
  t.screenshot("white"):expect(940, 360, "FFFFFF")
end)

case("points and rectangles snap to the pixels of a pixel-perfect canvas alone", function(view)
  local Raw, Canvas = ViewScriptRawImageHelper, ViewScriptCanvasHelper
  local point = { 0.3, 0.6 }
  for _, row in ipairs {
    { "plain", {}, { 0.3, 0.6 }, 10.5 },
    { "pixel-perfect", { OverridePixelPerfect = true, PixelPerfect = true }, { 0.75, 1 }, 11 },
    { "unscaled", { ScaleFactor = 0 }, { 0.3, 0.6 }, 10.5 },
    { "in the world", { ScaleFactor = 1, RenderMode = 2 }, { 0.3, 0.6 }, 10.5 },
  } do
    for setting, value in pairs(row[2]) do Canvas["SetCanvas" .. setting .. "_ByName"](view, "Snapped", value) end
    t.near(Raw.RawImage_PixelAdjustPoint_ByName(view, "Dot", point), row[3], nil, row[1])
    t.near({ Raw.RawImage_PixelAdjustPoint_X_ByOrgin(view, "Snapped", "Dot", point),
      Raw.RawImage_PixelAdjustPoint_Y_ByPath(view, "Snapped/Dot", point) }, row[3], nil, row[1])
    t.near(Raw.RawImage_PixelAdjustPoint_XY_ByName(view, "Dot", point):Items(), row[3], nil, row[1])
    t.near(Raw.RawImage_GetPixelAdjustedRect_ByName(view, "Dot").width, row[4], nil, row[1])
  end
  t.equal(t.logs("Nowhere", Raw.RawImage_PixelAdjustPoint_X_ByName, view, "Nowhere", nil), -1)
end)

case("the shadow bridge reaches outlines", function(view)
  local Shadow = ViewScriptShadowHelper
  Shadow.SetShadowEffectColor_ByName(view, "Outlined", Color.New(0, 0, 1, 1))
  t.near(ViewScriptOutlineHelper.GetOutlineEffectColor_ByName(view, "Outlined"), { 0, 0, 1, 1 })
  local shot = t.screenshot("effects")
  for _, side in ipairs { { -22, 0 }, { 22, 0 }, { 0, -22 }, { 0, 22 } } do shot:expect(640 + side[1], 160 + side[2], "0000FF") end
  shot:expect(640, 160, "FFFFFF")
  shot:expect(862, 182, "FF0000")
  shot:expect(818, 160, "000000")

  local builder, mesh = MeshBuilder.New(), Mesh.New()
  for x = 1, 3 do builder:AddVertex(Vector3.New(x, x * x, 0), Color.New(1, 1, 1, 0.2)) end
  builder:AddTriangle(0, 1, 2)
  builder:FillMesh(mesh)
  Shadow.Shadow_ModifyMesh_ByName(view, "Outlined", builder)
  t.equal(builder.vertexCount, 15)
  t.near(builder:GetVertex(0).color, { 0, 0, 1, 0.2 })
  Shadow.Shadow_ModifyMesh_ByName(view, "Shadowed", mesh)
  t.equal(mesh.vertexCount, 6)
  t.raises("invalid arguments to method: ViewScriptShadowHelper.Shadow_ModifyMesh_ByOrgin",
    Shadow.Shadow_ModifyMesh_ByOrgin, view, "Outlined", "", mesh, 1)
end)
