local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

local folder = "res/android/resources/ui/"
t.atlas("shareatlas", { red = { 40, 40, "FF0000" } })
t.atlas("itematlas", { sword = { 40, 40, "00FF00" } })
t.atlas("slowatlas", { blue = { 40, 40, "0000FF" } })
t.bundle(folder .. "gold.kui", { { "gold.json", box("gold", 0, 0, 10, 10, { { kind = "Image" } }) } })

-- The parts stand side by side, so that each shows on its own.
local function part(name, x, kind, extra)
  local contents = { { kind = kind } }
  for key, value in pairs(extra or {}) do contents[1][key] = value end
  return box(name, x, -100, 40, 40, contents)
end

views.screen("SlotView", {
  box("Slot", 0, 0, 60, 60, {
    {
      kind = "ItemBox", Icon = "Slot/Icon", Stack = "Slot/Stack", Strengthen = "Slot/Strengthen",
      Refine = "Slot/Refine", Lock = "Slot/Lock", Up = "Slot/Up", Title = "Slot/Title", CoolDown = "Slot/CoolDown",
      ReserveText1 = "Slot/Note",
    },
    part("Icon", 0, "Image", { sprite = "shareatlas.kui:red" }),
    part("Stack", 50, "Text"), part("Strengthen", 100, "Text"), part("Refine", 150, "Text"), part("Note", 200, "Text"),
    part("Lock", -50, "Image"), part("Up", -100, "Image"), part("Title", -150, "Image"),
    part("CoolDown", -200, "Image", { type = 3, fillAmount = 1 }),
  }),
  box("Bare", 300, 0, 60, 60, { { kind = "ItemBox" } }),
  element("Plain", { { kind = "Image" } }),
})

local function slotOf(view) return view:GetItemBoxByName("Slot") end
local function shown(slot, name) return slot[name].holon.active end

views.case("SetItem fills the slot, SetEmpty clears it", "SlotView", function(view)
  local slot = slotOf(view)
  slot:SetItem("itematlas.kui", "sword", "3", "+2", "", true, false, false)
  t.wait(function() return slot.Icon.sprite.name == "sword" end, "the icon")
  t.screenshot("item"):expect(640, 460, "00FF00")
  t.equal(slot.Stack.text, "3")
  t.equal(slot.Strengthen.text, "+2")
  for name, active in pairs { Icon = true, Stack = true, Strengthen = true, Refine = false, Lock = true, Up = false,
    Title = false } do
    t.equal(shown(slot, name), active, name)
  end

  -- Only a name hides the lock: nil leaves everything as it is.
  slot:ShowItemDjUI(nil)
  t.ok(shown(slot, "Lock"))
  slot:ShowItemDjUI("")
  t.ok(not shown(slot, "Lock"))

  slot:SetStack(nil)
  t.ok(not shown(slot, "Stack"))
  slot:SetStack("3")
  t.ok(shown(slot, "Stack"))
  slot:SetReserveText1Text("note")
  t.equal(slot.ReserveText1.text, "note")

  slot:SetEmpty()
  for _, name in ipairs { "Icon", "Stack", "Strengthen", "Refine", "Lock", "Up", "Title", "ReserveText1" } do
    t.ok(not shown(slot, name), name)
  end
  slot:SetIcon("itematlas.kui", "sword")
  t.ok(shown(slot, "Icon"))
end)

views.case("an older sprite request never replaces the one asked for last", "SlotView", function(view)
  t.allowError("shareatlas")
  t.allowError("atlas.kui'")
  local slot = slotOf(view)
  slot:SetIcon("slowatlas.kui", "blue")
  -- The icon still shows this sprite, but the request above would replace it when its atlas arrived.
  slot:SetIcon(slot.Icon.sprite.texture.name, "red")
  t.wait(function() return GameApp.ViewManager:TryGetSprite("slowatlas.kui", "blue") end, "the slow atlas")
  t.frames(2)
  t.ok(slot.Icon.sprite.name ~= "blue")
  -- The texture's name is no atlas: its failed load must end here, not in the next case. The name is refused
  -- once when asked for and once more when the failed load hands it back.
  t.wait(function()
    local log = t.log()
    local failed = log:find("shareatlas retry times", 1, true)
    return failed and log:find("not ends with 'atlas.kui'", failed, true)
  end, "the failed load of the texture's name")
end)

views.case("the cool-down sweep runs on real time and clears for good", "SlotView", function(view)
  local slot = slotOf(view)
  local fill = function() return slot.CoolDown.fillAmount end
  Clock.scale = 0
  slot:SetCoolDown(5, 10)
  t.equal(fill(), 1)
  t.frames(1)
  t.near(fill(), 0.5, 0.01)
  t.frames(150)
  t.near(fill(), 0.25, 0.01)
  t.frames(160)
  Clock.scale = 1
  t.equal(fill(), 0)

  slot:SetCoolDown(5, 10)
  t.frames(1)
  slot:SetCoolDown(0, 10)
  t.equal(fill(), 0)
  t.frames(2)
  t.equal(fill(), 0)
end)

views.case("a slot passes over the parts it lacks", "SlotView", function(view)
  local bare = view:GetItemBoxByName("Bare")
  local created, calls = t.spy()
  bare:SetItem("itematlas.kui", "sword", "1", "2", "3", true, true, false)
  bare:SetCoolDown(5, 5)
  bare:SetReserveImage1Sprite("itematlas.kui", "sword")
  bare:ShowItemQuality("gold.kui", created)
  bare:ShowUIDeco("gold.kui", "Glow", false, created)
  t.frames(10)
  t.equal(#calls, 0)
end)

views.case("a view fills its slots by name and by origin", "SlotView", function(view)
  local slot = slotOf(view)
  local quality, qualities = t.spy()
  view:SetItemBoxItem("Slot", "itematlas.kui", "sword", "9", "", "", true, false, false, "gold.kui", quality, nil,
    nil)
  t.wait(function() return #qualities == 1 end, "the quality frame")
  t.deep(qualities[1], { slot.Icon.transform:Find("ItemQuality").holon, slot.Icon.transform, "ItemQuality" })
  t.ok(shown(slot, "Lock"))
  view:SetItemBoxItemByOrgin("Slot", "", "itematlas.kui", "sword", "9", "", "", true, false, false, "", nil, "",
    nil)
  t.ok(not shown(slot, "Lock"))
  local removed = slot.Icon.transform:Find("ItemQuality")
  t.ok(removed == nil or not removed.holon.active)

  t.logs("trf not  ItemBox Component:Plain", view.SetItemBoxItemByOrgin, view, "Plain", "", "a", "b", "", "", "",
    false, false, false, "", nil, nil, nil)
  view:SetItemBoxActive("Slot", false)
  t.ok(not slot.holon.active)
end)
