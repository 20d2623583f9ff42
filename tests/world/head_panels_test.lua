local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

local NAME = "rolepanel.kui"
local loaded = {}
function t.onHeadPanelLoadComplete(name) loaded[#loaded + 1] = name end

t.bundle("res/android/resources/ui/" .. NAME, {
  { "rolepanel.json", t.node("RolePanel", {
    { kind = "RectTransform", sizeDelta = { 200, 60 } },
    { kind = "Canvas", renderMode = 0 },
    {
      kind = "HeadPanel", texts = { "Name" }, images = { "Bar" }, holons = { "A", "B", "C" },
      autoCountDowns = { "Timer" }, depthOffset = 5,
    },
    box("Name", 0, 0, 200, 30, { { kind = "Text" } }),
    box("Bar", 0, -20, 100, 10, { { kind = "Image", color = { 0, 1, 0, 1 } } }),
    element("A", {}), element("B", {}), element("C", {}),
    element("Timer", { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "Timer" } }),
  }) },
})
views.screen("HolderView", {})

local Helper = Framework.KHeadPanelHelper

local function template()
  return Helper.recycleRoot:Find("headPanel_" .. NAME)
end

t.case("a loaded template is announced and copied into active panels", function()
  t.equal(Helper.HasTemplete(NAME), false)
  t.expectError("do not has template:" .. NAME)
  t.equal(Helper.GetHeadPanel(NAME), nil)
  Helper.LoadTemplete(NAME)
  t.wait(function() return #loaded == 1 end, "the template")
  t.deep(loaded, { NAME })
  t.equal(Helper.HasTemplete(NAME), true)
  t.equal(template():GetComponent("HeadPanel").resName, NAME)
  t.equal(Helper.recycleRoot.holon.active, false)

  local panel = Helper.GetHeadPanel(NAME)
  t.equal(panel.transform.parent, nil)
  t.equal(panel.holon.activeInTree, true)
  t.equal(panel.resName, NAME)
  panel:SetLabelText(0, "Hero")
  panel:SetLabelColor(0, 0x80FF0000)
  t.near(panel:GetText(0).color, { 1, 0, 0, 128 / 255 })
  panel:SetImageSize(0, { 40, 8 })
  t.near(panel:GetImage(0).transform.sizeDelta, { 40, 8 })
  panel:SetImageColor(0, 0xFF0000FF)
  t.near(panel:GetImage(0).color, { 0, 0, 1, 1 })
  panel:SetSortingOrder(1000)
  t.equal(panel.canvas.sortingOrder, 1005)
  t.screenshot("panel"):expect(640, 360 + 20, "0000FF")
  Helper.Release(panel)
end)

t.case("indexed setters refuse bad indices and lists, and change nothing", function()
  local panel = Helper.GetHeadPanel(NAME)
  local size = panel:GetImage(0).transform.sizeDelta
  -- These go to the engine's log, which a running client keeps silent.
  panel:SetLabelText(1, "x")
  panel:SetImageActive(-1, false)
  panel:SetHolonActive(3, false)
  panel:SetImageSize(0, { 1 })
  panel:SetImageSize(0, nil)
  panel:SetHolonLocalScale(0, nil)
  panel:SetHolonLocalScale(0, { 1, 2 })
  t.near(panel:GetImage(0).transform.sizeDelta, size)

  panel:ChangeHolonsActive({ 1 }, { 1 })
  t.equal(panel:GetHolon(1).active, false)
  panel:SetHolonsActive({ 0, 2 })
  t.deep({ panel:GetHolon(0).active, panel:GetHolon(1).active, panel:GetHolon(2).active }, { true, false, true })
  panel:SetHolonsActive(nil)
  t.equal(panel:GetHolon(0).active, false)
  panel:SetHolonLocalScale(2, { 1, 2, 3 })
  t.near(panel:GetHolon(2).transform.localScale, { 1, 2, 3 })
  panel:SetHolonSiblingIndex(2, 0)
  t.equal(panel:GetHolon(2).transform:GetSiblingIndex(), 0)

  panel:SetAutoCountDownDeadline(0, 30)
  panel:ShowAutoCountDownStaticText(0, "soon")
  t.equal(panel:GetAutoCountDown(0).text.text, "soon")
  Helper.Release(panel)
end)

t.case("released panels are pooled up to their limit, oldest first, as they were", function()
  local panels = {}
  for i = 1, 21 do
    panels[i] = Helper.GetHeadPanel(NAME)
    panels[i]:SetLabelText(0, "panel " .. i)
  end
  for i = 1, 21 do Helper.Release(panels[i]) end
  Helper.Release(panels[1])
  t.frames(1)
  t.equal(pcall(function() return panels[21].holon end), false)
  t.equal(panels[20].transform.parent, Helper.recycleRoot)

  local again = Helper.GetHeadPanel(NAME)
  t.equal(again, panels[1])
  t.equal(again:GetText(0).text, "panel 1")
  t.equal(again.transform.parent, Helper.recycleRoot)

  Helper.SetMaxRecycleCount(NAME, 0)
  t.equal(Helper.GetMaxRecycleCount(NAME), 0)
  t.equal(Helper.GetMaxRecycleCount("other.kui"), 20)
  Helper.Release(again)
  t.frames(1)
  t.equal(pcall(function() return again.holon end), false)

  t.expectError("headPanel == null")
  Helper.Release(nil)
  Helper.SetMaxRecycleCount(NAME, 20)
end)

t.case("a destroyed template and a cleared helper leave the name without one", function()
  local view = views.open("HolderView")
  template().parent = view:GetTransform("")
  view:DestroyHolon("headPanel_" .. NAME, 0)
  t.frames(1)
  t.equal(Helper.HasTemplete(NAME), false)
  t.expectError("do not has template:", 2)
  t.equal(Helper.GetHeadPanel(NAME), nil)

  Helper.LoadTemplete(NAME)
  t.wait(function() return #loaded == 2 end, "the template again")
  t.equal(Helper.HasTemplete(NAME), true)
  Helper.Clear()
  t.equal(Helper.HasTemplete(NAME), false)
  t.equal(Helper.GetHeadPanel(NAME), nil)
  view:Hide()
end)
