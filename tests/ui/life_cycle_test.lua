local t = require "testing"
local views = require "ui.views"
local element, box = views.element, views.box

views.screen("BagView",
  { element("ChildRoot"), box("Close", 0, 0, 200, 200, { { kind = "Image" }, { kind = "Button" } }) })
views.screen("LateView", { box("ChildRoot", 100, 0, 10, 10) })
t.view("TabView", { { kind = "RectTransform" }, { kind = "Image", color = { 0, 1, 0, 1 } } })
t.view("OtherTab", { { kind = "RectTransform" } })
t.view("CanvasView",
  { { kind = "RectTransform", anchoredPosition = { 300, 200 }, sizeDelta = { 50, 60 } }, { kind = "Canvas" } })
for name, color in pairs { RedView = { 1, 0, 0, 1 }, BlueView = { 0, 0, 1, 1 } } do
  views.screen(name, { element("Face", { { kind = "Image", color = color } }) })
end

t.case("loads on a later frame, shows itself, and is destroyed by Hide", function()
  local calls = views.trace("BagView")
  local view = ViewScript.New("BagView", 4)
  t.equal(calls(), "")
  t.ok(view.Active)
  views.loaded(view)
  t.equal(calls(), "BagView.Init BagView.PreShow BagView.OnViewShow BagView.OnShow")
  t.equal(view.ViewTransformRoot.parent, GameApp.ViewManager:GetViewLayerRoot(4))

  view:Hide()
  t.equal(calls(), "BagView.OnHide BagView.OnViewHide BagView.OnDestory BagView.OnViewDestroy")
  view:Show(0, 0, 0, 0, false)
  t.equal(view.Active, false)
  t.equal(calls(), "")
  t.seconds(0.2)
  t.equal(views.logged("View:BagView clear click"), 0)
  t.seconds(0.2)
  t.equal(views.logged("View:BagView clear click"), 1)
  t.equal(view.ViewGoRoot, nil)
end)

t.case("a view that the script drops still loads, and stays one value", function()
  local seen = {}
  BagView = { Init = function(view) seen[view] = true end,
    OnShow = function(view) seen.shown = seen[view] and view end }
  GameApp.ViewManager:CreateView("BagView", 4)
  collectgarbage()
  t.wait(function() return seen.shown end, "the view"):Hide()
end)

t.case("hiding before the template arrives", function()
  local calls = views.trace("BagView")
  local dropped, kept = ViewScript.New("BagView", 4), ViewScript.New("BagView", 4)
  kept.hideNotDestory = true
  dropped:Hide()
  kept:Hide()
  t.equal(calls(), "BagView.OnViewDestroy")
  views.loaded(kept)
  t.equal(calls(), "BagView.Init BagView.PreShow")
  t.equal(dropped.ViewGoRoot, nil)

  kept:Show(0, 0, 0, 0, true)
  kept:Hide()
  t.frames(2)
  t.equal(calls(), "BagView.OnHide BagView.OnViewHide")
  kept:Show(0, 0, 0, 0, true)
  t.equal(kept.Active, false)
  t.frames(2)
  t.equal(calls(), "BagView.OnViewShow BagView.OnShow")
  kept.hideNotDestory = false
  kept:Hide()
end)

t.case("a top-level view keeps its world placement", function()
  local plain, nested = views.open("TabView"), views.open("CanvasView")
  t.near(plain.ViewTransformRoot.position, { 0, 0, 0 })
  t.near(nested.ViewTransformRoot.position, { 300, 200, 0 })
  t.near(nested.ViewTransformRoot.sizeDelta, { 50, 60 })
  nested:Back()
  t.equal(plain.ViewTransformRoot.parent:GetChild(0), nested.ViewTransformRoot)
  nested:SetLayerType(6)
  t.equal(nested.ViewTransformRoot.parent.name, "FrontUILayer")
  t.near(nested.ViewTransformRoot.position, { 300, 200, 0 })
  plain:Hide()
  nested:Hide()
end)

t.case("the higher layer gets the pixels and the click", function()
  local manager, clicked = GameApp.ViewManager, nil
  local top, bottom = views.open("BlueView", 7), views.open("RedView", 4)
  for _, view in ipairs { top, bottom } do view:AddClickByPath("Face", function(owner) clicked = owner end) end
  local function expect(view, color)
    t.click(640, 360)
    t.equal(clicked, view)
    t.screenshot("layers"):expect(640, 360, color)
  end
  expect(top, "0000FF")
  manager:SetCanvasActive({ 7, 0, 99 }, false)
  expect(bottom, "FF0000")
  manager:SetAllCanvasActive()
  expect(top, "0000FF")
  t.equal(manager:GetViewLayerRoot(0), nil)
  t.equal(manager:GetViewLayerRoot(10), nil)
  top:Hide()
  bottom:Hide()
end)

t.case("a child that arrives first waits unseen for its parent", function()
  LateView, TabView = {}, {}
  GameApp.ViewManager:PreLoadView("TabView")
  views.open("TabView"):Hide()
  local parent, child = ViewScript.New("LateView", 4), ViewScript.New("TabView", 4)
  child:SetParentView(parent)
  parent:AddChildView(child)
  local parkedUnder, visible
  function TabView.OnShow()
    parkedUnder, visible = child.ViewTransformRoot.parent.name, child.ViewGoRoot.activeInTree
  end
  views.loaded(parent)
  t.equal(parkedUnder, "LateView_chileRootWhenNotLoadComplete")
  t.equal(visible, false)
  t.equal(child.ViewTransformRoot.parent.name, "ChildRoot")
  t.screenshot("child"):expect(740, 360, "00FF00")
  parent:Hide()
end)

t.case("children are hidden with their parent, or all but one", function()
  local calls = views.trace("BagView", "TabView", "OtherTab")
  local parent, tab, other = views.open("BagView"), views.open("TabView"), ViewScript.New("OtherTab", 4)
  parent:AddChildView(tab)
  parent:AddChildView(other)
  t.logs("AddChildView Error, Already Has View:TabView", parent.AddChildView, parent, tab)
  t.equal(parent.dicNameToChildrenView.TabView, tab)
  calls()
  parent:HideChildViewExcept("TabView")
  t.equal(calls(), "OtherTab.OnHide")
  t.equal(views.loaded(other).Active, false)

  parent.dicNameToChildrenView.OtherTab = nil
  tab.hideNotDestory = true
  calls()
  parent:Hide()
  t.equal(calls(), "TabView.OnHide TabView.OnViewHide BagView.OnHide BagView.OnViewHide BagView.OnDestory BagView.OnViewDestroy")
  t.equal(#parent.dicNameToChildrenView, 0)
end)

t.case("views that are each other's children can be hidden", function()
  local first, second = views.open("BagView"), views.open("OtherTab")
  first:AddChildView(second)
  second:AddChildView(first)
  first:Hide()
  t.ok(first.isDestoryed and second.isDestoryed)
end)

views.case("the entry tween ends with the full-screen element in place", "BagView", function(view)
  local calls, root = views.trace("BagView"), view.ViewTransformRoot
  view:Show(0.3, 0.5, 0.8, 1, false)
  t.equal(calls(), "BagView.OnViewShow BagView.OnShow")
  t.near(root.localScale, { 0.8, 0.8, 1 })
  t.near(root.holon:GetComponent("CanvasGroup").alpha, 0.5)
  root.sizeDelta = { x = 10, y = 10 }
  t.seconds(0.25)
  t.equal(calls(), "")
  t.seconds(0.1)
  t.equal(calls(), "BagView.OnTweenComplete")
  t.near(root.position, { 0, 0, 0 })
  t.near(root.sizeDelta, { 1280, 720 })

  view:Show(0.1, 0, 1, 1, false)
  t.seconds(0.2)
  t.equal(calls(), "BagView.OnViewShow BagView.OnShow")
  t.near(root.holon:GetComponent("CanvasGroup").alpha, 1)
end)

views.case("an error in OnDestory still empties the view", "BagView", function(view)
  BagView = { OnDestory = function() error("boom") end }
  t.logs("view script destory", view.Hide, view)
  t.equal(view:HasRectTransformByName("Close"), false)
  BagView = {}
end)
