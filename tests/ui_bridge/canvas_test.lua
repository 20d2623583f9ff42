-- The bridges of canvases, groups, ray-casters and masks.
local t = require "testing"
local views = require "ui.views"
local box = views.box

local function image(color) return { kind = "Image", color = color } end

views.screen("CanvasView", {
  box("Nested", 0, 0, 100, 100, {
    { kind = "Canvas" },
    { kind = "GraphicRaycaster", blockingObjects = 3 },
    { kind = "CanvasGroup" },
    { kind = "CanvasScaler", referenceResolution = { 1280, 720 } },
    box("Below", 0, 0, 100, 100, { image { 0, 1, 0, 1 } }),
    box("Above", 0, 0, 50, 50, { image { 1, 0, 0, 1 } }),
  }),
  box("Cover", 0, 0, 20, 20, { image { 0, 0, 1, 1 } }),
  box("Stencil", -300, 0, 100, 100, { image { 1, 1, 1, 1 }, { kind = "Mask" }, box("Masked", 50, 0, 100, 20, { image { 1, 0, 0, 1 } }) }),
  box("Clip", 300, 0, 100, 100, { { kind = "RectMask2D" }, box("Clipped", 50, 0, 100, 20, { image { 1, 0, 0, 1 } }) }),
})

-- A scaler that doubles its canvas and halves the native size of its sprites, on a canvas nested in its view.
t.atlas("canvasatlas", { dot = { 16, 16, "FFFF00" } })
views.screen("ScaledView", {
  box("Scaled", 0, 0, 200, 200, {
    { kind = "Canvas" },
    { kind = "CanvasScaler", scaleFactor = 2, referencePixelsPerUnit = 50 },
    box("Dot", -50, 0, 10, 10, { { kind = "Image", sprite = "canvasatlas.kui:dot" } }),
    box("Square", 50, 0, 20, 20, { image { 1, 0, 0, 1 } }),
  }),
})

local function case(title, body) views.case(title, "CanvasView", body) end

case("a nested canvas sorts, fades and hides", function(view)
  local Canvas = ViewScriptCanvasHelper
  t.ok(not Canvas.GetCanvasIsRootCanvas_ByName(view, "Nested"))
  t.near(Canvas.GetCanvasPixelRect_ByName(view, "Nested"), { 0, 0, 1280, 720 })
  t.screenshot("in-place"):expect(640, 360, "0000FF")
  Canvas.SetCanvasOverrideSorting_ByName(view, "Nested", true)
  Canvas.SetCanvasSortingOrder_ByName(view, "Nested", 20)
  t.screenshot("on-top"):expect(640, 360, "FF0000")
  ViewScriptCanvasGroupHelper.SetCanvasGroupAlpha_ByName(view, "Nested", 0.5)
  t.screenshot("half"):expect(600, 360, "008000", 2)
  Canvas.SetCanvasEnabled_ByName(view, "Nested", false)
  t.screenshot("hidden"):expect(600, 360, "000000")
end)

case("a group's location test follows its blocking flag, and a scaler keeps its resolution", function(view)
  local Group, Scaler = ViewScriptCanvasGroupHelper, ViewScriptCanvasScalerHelper
  t.allowError("Can not find:nope")
  t.equal(t.logs("nope", Group.CanvasGroup_IsRaycastLocationValid_ByName, view, "nope", nil, nil), false)
  t.raises("out of bounds", Group.CanvasGroup_IsRaycastLocationValid_ByPath, view, "Nested", { 1 }, nil)
  for _, blocks in ipairs { true, false } do
    Group.SetCanvasGroupBlocksRaycasts_ByOrgin(view, "Nested", "", blocks)
    t.equal(Group.CanvasGroup_IsRaycastLocationValid_ByOrgin(view, "Nested", "", { -5000, 0 }, nil), blocks)
  end

  Scaler.SetCanvasScalerReferenceResolution_Y_ByPath(view, "Nested", 800)
  t.near(Scaler.GetCanvasScalerReferenceResolution_ByName(view, "Nested"), { 1280, 800 })
  t.raises("out of bounds", Scaler.SetCanvasScalerReferenceResolution_XY_ByOrgin, view, "Nested", "", { 1 })
  t.logs("parent == null", Scaler.SetCanvasScalerReferenceResolution_XY_ByOrgin, view, "nope", "", nil)
  t.near(Scaler.GetCanvasScalerReferenceResolution_XY_ByName(view, "Nested"):Items(), { 1280, 800 })
end)

case("the ray-caster is reached by path only, and appends its hits", function(view)
  local Raycaster = ViewScriptGraphicRaycasterHelper
  t.allowError("GraphicRaycaster")
  t.equal(Raycaster.GetGraphicRaycasterBlockingObjects_ByName(view, "Nested"), -1)
  t.equal(Raycaster.GetGraphicRaycasterBlockingObjects_ByPath(view, "Nested"), 3)
  t.contains(Raycaster.GraphicRaycaster_ToString_ByPath(view, "Nested"), "\neventCamera: \nsortOrderPriority: 0\n")

  local event, hits = PointerEventData.New(), RaycastResultList.New()
  for _, x in ipairs { 640, 600 } do
    event.position = Vector2.New(x, 360)
    Raycaster.GraphicRaycaster_Raycast_ByPath(view, "Nested", event, hits)
  end
  t.deep({ #hits, hits[0].holon.name, hits[1].holon.name, hits[2].holon.name }, { 3, "Above", "Below", "Below" })

  ViewScriptCanvasHelper.SetCanvasRenderMode_ByName(view, "Nested", 2)
  t.equal(ViewScriptCanvasHelper.GetCanvasRenderMode_ByName(view, "Nested"), 2)
  t.equal(Raycaster.GetGraphicRaycasterSortOrderPriority_ByPath(view, "Nested"), -2147483648)
  t.ok(Raycaster.GetGraphicRaycasterEventCamera_ByPath(view, "Nested"))
end)

case("a stencil mask filters points and derives materials", function(view)
  local Mask, Image = ViewScriptMaskHelper, ViewScriptImageHelper
  local base = Image.GetImageMaterial_ByName(view, "Masked")
  local masked = Image.GetImageMaterialForRendering_ByName(view, "Masked")
  t.ok(masked ~= base and masked == Image.Image_GetModifiedMaterial_ByName(view, "Masked", base))
  t.ok(not Image.Image_Raycast_ByName(view, "Masked", { 420, 360 }, nil))

  Mask.SetMaskEnabled_ByName(view, "Stencil", false)
  t.ok(Mask.Mask_IsRaycastLocationValid_ByName(view, "Stencil", { 0, 0 }, nil))
  t.equal(Mask.Mask_GetModifiedMaterial_ByName(view, "Stencil", base), base)
  t.equal(Image.GetImageMaterialForRendering_ByName(view, "Masked"), base)
end)

case("a rectangle mask clips what is registered with it", function(view)
  local Clip, Image = ViewScriptRectMask2DHelper, ViewScriptImageHelper
  t.near(Clip.GetRectMask2DCanvasRect_ByName(view, "Clip"), { 250, -50, 100, 100 })
  t.screenshot("clipped"):expect(1020, 360, "000000")
  Clip.RectMask2D_RemoveClippable_ByName(view, "Clip", view:GetImageByName("Clipped"))
  t.screenshot("released"):expect(1020, 360, "FF0000")
  Image.Image_RecalculateClipping_ByName(view, "Clipped")
  t.screenshot("found-again"):expect(1020, 360, "000000")

  local spy, calls = t.spy()
  Image.GetImageOnCullStateChanged_ByName(view, "Cover"):AddListener(spy)
  Clip.RectMask2D_AddClippable_ByName(view, "Clip", view:GetImageByName("Cover"))
  Clip.RectMask2D_PerformClipping_ByName(view, "Clip")
  t.deep(calls, { { true } })
  Image.SetImageOnCullStateChanged_ByName(view, "Cover", nil)
  Image.Image_Cull_ByName(view, "Cover", Rect.New(0, 0, 5, 5), true)
  t.ok(not Image.GetImageCanvasRenderer_ByName(view, "Cover").cull)
end)

views.case("a scaler acts on its canvas only while that is a root", "ScaledView", function(view)
  local Canvas, Image, R = ViewScriptCanvasHelper, ViewScriptImageHelper, ViewScriptRectTransformHelper
  -- Each row: the canvas's scale and pixels per unit, then the left edge of the dot and the right edge of the
  -- square on the screen's middle row, in pixels.
  local function expect(when, scale, pixelsPerUnit, dotLeft, squareRight)
    t.near(Canvas.GetCanvasScaleFactor_ByName(view, "Scaled"), scale, 1e-6, when)
    t.near(Canvas.GetCanvasReferencePixelsPerUnit_ByName(view, "Scaled"), pixelsPerUnit, 1e-6, when)
    Image.Image_SetNativeSize_ByName(view, "Dot")
    local shot = t.screenshot(when)
    shot:expect(dotLeft + 1, 360, "FFFF00")
    shot:expect(dotLeft - 1, 360, "000000")
    shot:expect(squareRight - 1, 360, "FF0000")
    shot:expect(squareRight + 1, 360, "000000")
  end

  t.ok(not Canvas.GetCanvasIsRootCanvas_ByName(view, "Scaled"))
  expect("nested", 1, 100, 582, 700)
  local root = R.GetRectTransformParent_ByName(view, "Scaled")
  R.SetRectTransformParent_ByName(view, "Scaled", nil)
  expect("root", 2, 50, 532, 760)
  R.SetRectTransformParent_ByName(view, "Scaled", root)
  expect("nested again", 1, 100, 582, 700)
end)
