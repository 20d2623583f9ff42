local t = require "testing"
local views = require "ui.views"
local element = views.element

local Row, Column = ViewScriptHorizontalLayoutGroupHelper, ViewScriptVerticalLayoutGroupHelper
local Grid, Element = ViewScriptGridLayoutGroupHelper, ViewScriptLayoutElementHelper
local Fitter, Aspect = ViewScriptContentSizeFitterHelper, ViewScriptAspectRatioFitterHelper

local function cell(name, color)
  return element(name, { { kind = "LayoutElement", preferredWidth = 120, preferredHeight = 20 }, { kind = "Image", color = color } })
end

views.screen("Layouts", {
  element("Row", {
    { kind = "HorizontalLayoutGroup", spacing = 10, childForceExpandWidth = false },
    { kind = "ContentSizeFitter" },
    cell("Red", { 1, 0, 0, 1 }), cell("Green", { 0, 1, 0, 1 }), cell("Blue", { 0, 0, 1, 1 }),
  }),
  element("Column", { { kind = "VerticalLayoutGroup", padding = { top = 3 } }, cell("First", { 0, 0, 0, 0 }) }),
  element("Grid", {
    { kind = "GridLayoutGroup", cellSize = { 100, 40 }, spacing = { 2, 3 }, constraint = 1, constraintCount = 2 },
    element("1"), element("2"), element("3"), element("4"), element("5"),
  }),
  element("Picture", { { kind = "AspectRatioFitter" } }),
})

local function sizeOf(view, name)
  local rect = ViewScriptRectTransformHelper.GetRectTransformRect_ByName(view, name)
  return { rect.width, rect.height }
end

views.case("a row counts its live padding, and a fitter follows it", "Layouts", function(view)
  Row.GetHorizontalLayoutGroupPadding_ByName(view, "Row").left = 5
  t.equal(Row.GetHorizontalLayoutGroupPreferredWidth_ByName(view, "Row"), 380, "the getter computes nothing")
  Row.HorizontalLayoutGroup_CalculateLayoutInputHorizontal_ByName(view, "Row")
  t.equal(Row.GetHorizontalLayoutGroupPreferredWidth_ByName(view, "Row"), 385)

  Fitter.ContentSizeFitter_SetLayoutHorizontal_ByName(view, "Row")
  t.deep(sizeOf(view, "Row"), { 100, 100 })
  Fitter.SetContentSizeFitterHorizontalFit_ByName(view, "Row", 2)
  ViewScriptCanvasHelper.Canvas_ForceUpdateCanvases()
  t.deep(sizeOf(view, "Row"), { 385, 100 })

  local shot = t.screenshot("row")
  shot:expect(455, 360, "FF0000")
  shot:expect(640, 360, "00FF00")
  shot:expect(830, 360, "0000FF")
end)

views.case("groups may share a padding, or have none", "Layouts", function(view)
  t.equal(Column.GetVerticalLayoutGroupPreferredHeight_ByName(view, "Column"), 23)
  local padding = Padding.New(1, 2, 3, 4)
  Row.SetHorizontalLayoutGroupPadding_ByName(view, "Row", padding)
  Column.SetVerticalLayoutGroupPadding_ByName(view, "Column", padding)
  t.ok(rawequal(Row.GetHorizontalLayoutGroupPadding_ByName(view, "Row"), padding))
  t.frames(1)
  padding.bottom = 7
  t.frames(2)
  t.equal(Row.GetHorizontalLayoutGroupPreferredHeight_ByName(view, "Row"), 30)
  t.equal(Column.GetVerticalLayoutGroupPreferredHeight_ByName(view, "Column"), 30)

  Column.SetVerticalLayoutGroupPadding_ByName(view, "Column", nil)
  Column.VerticalLayoutGroup_CalculateLayoutInputVertical_ByName(view, "Column")
  t.equal(Column.GetVerticalLayoutGroupPreferredHeight_ByName(view, "Column"), 20)
end)

views.case("only a row's heights are those of the children it last gathered", "Layouts", function(view)
  for _, name in ipairs { "Red", "First" } do
    Element.SetLayoutElementPreferredHeight_ByName(view, name, 50)
    Element.SetLayoutElementIgnoreLayout_ByName(view, name, true)
  end
  Row.HorizontalLayoutGroup_CalculateLayoutInputVertical_ByName(view, "Row")
  Column.VerticalLayoutGroup_CalculateLayoutInputVertical_ByName(view, "Column")
  t.equal(Row.GetHorizontalLayoutGroupPreferredHeight_ByName(view, "Row"), 50)
  t.equal(Column.GetVerticalLayoutGroupPreferredHeight_ByName(view, "Column"), 3)
end)

views.case("a grid reports its cells and takes any number", "Layouts", function(view)
  t.equal(Grid.GetGridLayoutGroupPreferredWidth_ByName(view, "Grid"), 202)
  t.equal(Grid.GetGridLayoutGroupPreferredHeight_ByName(view, "Grid"), 126)
  t.ok(not pcall(Grid.SetGridLayoutGroupSpacing_XY_ByName, view, "Grid", { 9 }))
  t.near(Grid.GetGridLayoutGroupSpacing_ByName(view, "Grid"), { 2, 3 })
  t.logs("Nowhere", Grid.SetGridLayoutGroupSpacing_XY_ByName, view, "Nowhere", { 9 })

  Grid.SetGridLayoutGroupStartCorner_ByName(view, "Grid", 7)
  Grid.SetGridLayoutGroupConstraintCount_ByName(view, "Grid", 0)
  Grid.SetGridLayoutGroupCellSize_Y_ByPath(view, "Grid", 80)
  Grid.GridLayoutGroup_SetLayoutVertical_ByName(view, "Grid")
  t.deep(sizeOf(view, "5"), { 100, 80 })
  t.equal(Grid.GetGridLayoutGroupStartCorner_ByName(view, "Grid"), 7)
  t.equal(Grid.GetGridLayoutGroupConstraintCount_ByName(view, "Grid"), 0)
end)

views.case("an aspect fitter applies its settings at once", "Layouts", function(view)
  Aspect.SetAspectRatioFitterAspectMode_ByName(view, "Picture", 1)
  Aspect.SetAspectRatioFitterAspectRatio_ByName(view, "Picture", 4)
  Aspect.SetAspectRatioFitterAspectRatio_ByName(view, "Picture", 0)
  t.equal(Aspect.GetAspectRatioFitterAspectRatio_ByName(view, "Picture"), 0)
  t.deep(sizeOf(view, "Picture"), { 100, 25 })
end)
