local t = require "testing"
local views = require "ui.views"

t.atlas("shareatlas", { close = { 40, 40, "FF0000" } })
views.screen("BagView", { views.element("Icon", { { kind = "Image", sprite = "shareatlas.kui:close" } }) })
views.screen("WarmView", {})
t.bundle("res/android/resources/ui/textview.kui", { { "textview.txt", "no template" } })
views.screen("StrayView", { views.element("List", { { kind = "ScrollRect", m_Content = "List" } }) })
views.screen("BentView", { views.element("Icon", { { kind = "Image", color = "red" } }) })

local function records()
  local before = #t.log()
  GameApp.ViewManager:PrintViewLoadInfo()
  return t.log():sub(before + 1)
end

t.case("one request serves every waiting view, whatever the case of its name", function()
  local order = {}
  BagView = { Init = function(view) order[#order + 1] = view end }
  bagview = BagView
  local first, second = ViewScript.New("BagView", 4), ViewScript.New("bagview", 4)
  t.contains(records(), "bagview:False, False")
  views.loaded(second)
  t.ok(order[1] == first and order[2] == second)
  t.ok(not records():find("bagview:"))
  first:Hide()
  second:Hide()
end)

local function reopenFromInit(name, open)
  local second
  _G[name] = { Init = function() second = second or ViewScript.New(name, 4) end,
    OnShow = function(view) view:Hide() end }
  open()
  t.wait(function() return second and second.isDestoryed end, "the second view")
  _G[name] = {}
end

t.case("a view may ask for its own template from Init", function()
  reopenFromInit("BagView", function() ViewScript.New("BagView", 4) end)
end)

t.case("the same for a view that joins a warm-up after the bundle has arrived", function()
  reopenFromInit("WarmView", function()
    GameApp.ViewManager:PreLoadView("WarmView")
    GameApp.ViewManager:RemoveReservedView("WarmView")
    GameApp.uiLoader:Load("res/android/resources/ui/warmview.kui", function() ViewScript.New("WarmView", 4) end, 5)
  end)
end)

t.case("a reserved template is handed over a frame later, until it is removed", function()
  local manager = GameApp.ViewManager
  manager:PreLoadView("BagView")
  t.wait(function() return records():find("bagview:True, True") end, "the warm-up")
  manager:SetReservedViewNameSet {}
  local view = ViewScript.New("BagView", 4)
  t.equal(view.ViewGoRoot, nil)
  t.frames(2)
  t.ok(view.ViewGoRoot)
  view:Hide()
  manager:RemoveReservedView("BagView")
  t.ok(not records():find("bagview:"))
end)

t.case("a reserved copy keeps its changes and its bundle", function()
  local manager, view = GameApp.ViewManager, ViewScript.New("BagView", 4)
  t.logs("AddKeepView Error, go == null", manager.AddReservedView, manager, view)
  views.loaded(view):SetRectChangeName("Icon", "Renamed")
  manager:AddReservedView(view)
  t.raises("already has a template record", manager.AddReservedView, manager, view)
  view:Hide()
  Clock.scale = 40
  t.seconds(100)
  Clock.scale = 1
  view = views.open("BagView")
  t.equal(view:GetImageSourceName("Renamed"), "close")
  t.screenshot("reserved"):expect(640, 360, "FF0000")
  view:Hide()
end)

t.case("a failed load leaves no record, and the view keeps waiting", function()
  t.allowError("missingview.kui")
  t.expectError("LoadAssetBundleCallback Error, asset == null, path:res/android/resources/ui/missingview.kui")
  local view = ViewScript.New("MissingView", 4)
  t.wait(function() return views.logged("asset == null") > 0 end, "the failure")
  t.ok(not records():find("missingview:"))
  t.equal(view.ViewGoRoot, nil)
end)

t.case("a bundle without a template fails under the manager's guard", function()
  t.expectError("view manager load callback")
  ViewScript.New("TextView", 4)
  t.wait(function() return views.logged("view manager load callback") > 0 end, "the failure")
end)

t.case("a template that fails names its bundle, element and property in the day's log", function()
  local faults = {
    'strayview.kui/strayview.json, element "StrayView/List": unknown property "m_Content" of ScrollRect',
    'bentview.kui/bentview.json, element "BentView/Icon", property Image.color: expected an array of 4 numbers',
  }
  for _, fault in ipairs(faults) do t.expectError(fault) end
  t.expectError("view manager load callback", 2)
  ViewScript.New("StrayView", 4)
  ViewScript.New("BentView", 4)
  t.wait(function() return views.logged("view manager load callback") == 2 end, "both failures")
  for _, fault in ipairs(faults) do t.contains(t.log(), fault) end
end)
