local t = require "testing"
local views = require "ui.views"
local box = views.box

local folder = "res/android/resources/ui/"
t.bundle(folder .. "glow.kui", { { "glow.json", box("glow", 9, 9, 10, 10, { { kind = "Canvas" } }) } })
t.bundle(folder .. "gold.kui", { { "gold.json", box("gold", 9, 9, 10, 10, { { kind = "Image" } }) } })
t.bundle(folder .. "text.kui", { { "text.txt", "" } })
views.screen("SlotView",
  { box("A", 0, 0, 100, 40, { views.element("Fx") }), box("B", 0, 0, 10, 10), box("C", 0, 0, 10, 10) })

local function waitFor(calls, count) t.wait(function() return #calls >= count end, "the decoration") end

views.case("one load serves each parent in order, and goes with the last of them", "SlotView", function(view)
  local created, calls = t.spy()
  view:ShowUIDeco("B", "Glow.kui", "Fx", false, created)
  view:ShowUIDeco("C", "glow.kui", "Fx", false, created)
  view:ShowUIDecoByPath("A", "glow.kui", "Fx", false, created)
  view:DestroyHolon("C", 0)
  waitFor(calls, 2)
  t.deep(calls[1], { view:GetHolon("B/Fx"), view:GetTransform("B"), "Fx" })
  t.deep(calls[2], { view:GetHolon("A/Fx"), view:GetTransform("A"), "Fx" })
  t.near(calls[2][1].transform.anchoredPosition, { 50, 20 })
  t.equal(view:GetHolonChildCount("A"), 1)

  view:DestroyHolon("A", 0)
  t.seconds(1.2)
  t.equal(views.logged("Remove UIDecoInfo:glow.kui"), 0)
  view:DestroyHolon("B", 0)
  t.seconds(1.2)
  t.equal(views.logged("Remove UIDecoInfo:glow.kui"), 1)
end)

views.case("a kept decoration is replaced, removed and never swept", "SlotView", function(view)
  local created, calls = t.spy()
  view:ShowItemQuality("B", "gold.kui", function(...)
    created(...)
    view:ShowItemQuality("C", "", nil)
  end)
  view:ShowItemQuality("C", "gold.kui", created)
  waitFor(calls, 1)
  t.equal(#calls, 1)
  t.near(view:GetTransform("B/ItemQuality").anchoredPosition, { 0, 0 })

  t.logs("keepReference != deco.keepAsset:gold.kui", view.ShowUIDeco, view, "B", "gold.kui", "ItemQuality", false,
    created)
  t.equal(#calls, 2)
  t.equal(calls[1][1].active, false)
  view:ShowItemQuality("B", nil, nil)
  t.seconds(1.2)
  t.equal(view:GetHolonChildCount("B"), 0)
  t.equal(views.logged("Remove UIDecoInfo:gold.kui"), 0)
end)

views.case("a failed load removes its own record and no other", "SlotView", function(view)
  local created, calls = t.spy()
  t.allowError("fx-glow.kui")
  view:ShowUIDeco("A", "glow.kui", "Fx", false, created)
  waitFor(calls, 1)
  for attempt = 1, 2 do
    view:ShowUIDeco("B", "fx-glow.kui", "Fx", false, created)
    t.wait(function() return views.logged("LoadDecoCallback Error, asset == null, name:fx-glow.kui") == attempt end,
      "the failure")
  end
  view:ShowUIDeco("C", "glow.kui", "Fx", false, created)
  t.equal(#calls, 2)
end)

views.case("a bundle without a template gives the callback nil", "SlotView", function(view)
  local created, calls = t.spy()
  t.expectError("LoadDecoCallback Error, go == null")
  view:ShowItemLvSubByPath("A", "text.kui", created)
  t.wait(function() return views.logged("go == null") > 0 end, "the load")
  t.logs("CreateDeco Error, templete == null", view.ShowItemLvSubByPath, view, "A", "text.kui", created)
  t.deep(calls, { { nil, view:GetTransform("A"), "ItemDj" } })
  Framework.KUIDecoLoadHelper.Clear()
end)
