-- The item slot's bridge: its parts, its forwarded operations and its misses.
local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

t.atlas("itematlas", { sword = { 40, 40, "00FF00" }, gem = { 20, 20, "0000FF" } })

local function part(name, x, kind, extra)
  local contents = { { kind = kind } }
  for key, value in pairs(extra or {}) do contents[1][key] = value end
  return box(name, x, -100, 40, 40, contents)
end

views.screen("BridgeSlotView", {
  box("Slot", 0, 0, 60, 60, {
    {
      kind = "ItemBox", Icon = "Slot/Icon", Stack = "Slot/Stack", Lock = "Slot/Lock", Up = "Slot/Up",
      Title = "Slot/Title", CoolDown = "Slot/CoolDown",
    },
    part("Icon", 0, "Image"), part("Stack", 50, "Text"), part("Lock", -50, "Image"), part("Up", -100, "Image"),
    part("Title", -150, "Image"), part("CoolDown", -200, "Image", { type = 3, fillAmount = 1 }),
  }),
  element("Plain", { { kind = "Image" } }),
})

local B = ViewScriptItemBoxHelper
local function case(title, body) views.case(title, "BridgeSlotView", body) end

case("parts are read and replaced, and a slot without one skips it", function(view)
  local slot = view:GetItemBoxByName("Slot")
  t.equal(B.GetItemBoxIcon_ByName(view, "Slot"), slot.Icon)
  t.equal(B.GetItemBoxCoolDown_ByPath(view, "Slot"), slot.CoolDown)
  t.equal(B.GetItemBoxReserveText2_ByOrgin(view, "", "Slot"), nil)

  B.SetItemBoxLock_ByName(view, "Slot", nil)
  t.equal(slot.Lock, nil)
  B.ItemBox_SetLockActive_ByName(view, "Slot", true)
  B.ItemBox_SetItem_ByName(view, "Slot", "itematlas.kui", "sword", "7", "", "", true, true, false)
  t.wait(function() return slot.Icon.sprite and slot.Icon.sprite.name == "sword" end, "the icon")
  t.equal(slot.Stack.text, "7")
  t.ok(slot.Up.holon.active, "the up mark follows isUp")
  t.ok(not slot.Title.holon.active, "the title mark stays as the emptying left it")
  t.equal(slot.CoolDown.fillAmount, 0)

  t.raises("Text expected", B.SetItemBoxStack_ByPath, view, "Slot", B.GetItemBoxIcon_ByName(view, "Slot"))
  t.equal(B.GetItemBoxStack_ByName(view, "Slot"), slot.Stack)
end)

case("operations pass their arguments on, with the defaults left out", function(view)
  local slot = view:GetItemBoxByName("Slot")
  local size = ViewScriptRectTransformHelper.GetRectTransformSizeDelta_ByPath(view, "Slot/Icon")
  B.ItemBox_SetIcon_ByName(view, "Slot", "itematlas.kui", "gem")
  t.wait(function() return slot.Icon.sprite and slot.Icon.sprite.name == "gem" end, "the icon")
  t.near(ViewScriptRectTransformHelper.GetRectTransformSizeDelta_ByPath(view, "Slot/Icon"), size)
  B.ItemBox_SetIcon_ByOrgin(view, "", "Slot", "itematlas.kui", "gem", true)
  t.wait(function() return ViewScriptRectTransformHelper.GetRectTransformSizeDelta_X_ByPath(view, "Slot/Icon") == 20 end,
    "the native size")

  t.raises("takes '9' arguments", B.ItemBox_SetItem_ByName, view, "Slot", "itematlas.kui", "sword", "1", "", "", true,
    false)
  t.raises("invalid arguments", B.ItemBox_SetIcon_ByName, view, "Slot")
end)

case("a miss gives its type's result and changes nothing", function(view)
  t.equal(t.logs("Plain", B.GetItemBoxCoolDown_ByOrgin, view, "", "Plain"), nil)
  t.logs("Plain", B.ItemBox_SetCoolDown_ByOrgin, view, "", "Plain", 5, 10)
  t.equal(t.logs("Nowhere", B.GetItemBoxHideFlags_ByPath, view, "Nowhere"), -1)
  t.equal(t.logs("Nowhere", B.GetItemBoxEnabled_ByPath, view, "Nowhere"), false)
  t.logs("Nowhere", B.SetItemBoxIcon_ByName, view, "Nowhere", nil)
  t.raises("", B.GetItemBoxIcon_ByName, nil, "Slot")
end)

case("a disabled slot holds its sweep while the deadline runs on", function(view)
  local slot = view:GetItemBoxByName("Slot")
  B.ItemBox_SetCoolDown_ByName(view, "Slot", 10, 10)
  t.frames(1)
  B.SetItemBoxEnabled_ByName(view, "Slot", false)
  t.equal(B.GetItemBoxIsActiveAndEnabled_ByName(view, "Slot"), false)
  local held = slot.CoolDown.fillAmount
  t.seconds(2)
  t.equal(slot.CoolDown.fillAmount, held)
  B.SetItemBoxEnabled_ByName(view, "Slot", true)
  t.frames(1)
  t.near(slot.CoolDown.fillAmount, held - 0.2, 0.02)
end)
