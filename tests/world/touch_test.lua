local t = require "testing"
local views = require "ui.views"
local box = views.box

-- The stick rests at (200, 200) from the screen's lower left, where the finger will find it.
local function corner(name, x, y, width, height, contents)
  local node = box(name, x, y, width, height, contents)
  node.components[1].anchorMin = { 0, 0 }
  node.components[1].anchorMax = { 0, 0 }
  return node
end

views.screen("StickView", {
  corner("Stick", 200, 200, 300, 300, {
    { kind = "Image", color = { 0, 0, 0, 0 } },
    { kind = "ScrollCircle", content = "Stick/Knob", movementType = 0, inertia = false },
    { kind = "Joystick", target = "Stick/Knob" },
    box("Image_RockerBG", 0, 0, 200, 200, { { kind = "Image", color = { 0.3, 0.3, 0.3, 1 } } }),
    box("Knob", 0, 0, 40, 40, { { kind = "Image", color = { 1, 0, 0, 1 } } }),
  }),
})

-- Screen lines have y down from the top.
local function at(verb, x, y) return ("%s %d %d"):format(verb, x, 720 - y) end

local function listen(view)
  local record, calls = t.spy()
  view:GetJoystickSetEventCallback("Stick", function(dragging, direction) record("dir", dragging, direction) end)
  view:GetJoystickSetAutoDoWhenIdleCallback("Stick", function(idle) record("idle", idle) end)
  return calls
end

-- Only the direction calls, and whether any idle call came with true before the end.
local function directions(calls)
  local sent = {}
  for _, call in ipairs(calls) do
    if call[1] == "dir" then sent[#sent + 1] = { call[2], call[3] } end
  end
  return sent
end

views.case("dragging up, up-right and letting go sends each new direction once", "StickView", function(view)
  local calls = listen(view)
  t.input(at("down", 200, 200), at("move", 200, 230), at("move", 200, 250), at("move", 200, 260),
    at("move", 250, 250), at("move", 255, 255))
  t.deep(directions(calls), { { true, 1 }, { true, 2 } })
  t.deep(calls[1], { "idle", false })
  t.input(at("up", 255, 255))
  t.deep(directions(calls), { { true, 1 }, { true, 2 }, { false, 0 } })
  t.deep(calls[#calls], { "idle", true })
  t.equal(view:GetJoystick("Stick").isAutoDoWhenIdleDrag, true)
end)

views.case("a knob straight to the right means right, and the dead zone means nothing", "StickView", function(view)
  local calls = listen(view)
  local stick = view:GetJoystick("Stick")
  stick.target.localPosition = Vector3.New(30, 0, 0)
  stick:OnDrag(nil)
  stick.target.localPosition = Vector3.New(0.09, 0.09, 0)
  stick:OnDrag(nil)
  t.deep(directions(calls), { { true, 3 } })
  t.deep(calls[#calls], { "idle", false })
end)

views.case("the knob stays inside its circle, and the stick jumps under the finger", "StickView", function(view)
  local calls = listen(view)
  local stick = view:GetTransform("Stick")
  t.input(at("down", 300, 250), at("move", 260, 250), at("move", 100, 250))
  t.near(stick.anchoredPosition, { 300, 250 })
  t.near(view:GetTransform("Stick/Knob").anchoredPosition, { -100, 0 })
  t.deep(directions(calls), { { true, 7 } })
  local shot = t.screenshot("stick")
  shot:expect(200, 720 - 250, "FF0000")
  shot:expect(300, 720 - 250, "4C4C4C")
  t.input(at("up", 100, 250))
  t.near(stick.anchoredPosition, { 200, 200 })
end)

views.case("a stick without a direction callback still reports idle and busy", "StickView", function(view)
  local record, calls = t.spy()
  view:GetJoystickSetAutoDoWhenIdleCallback("Stick", record)
  t.input(at("down", 200, 200), at("move", 200, 230), at("move", 200, 260), at("up", 200, 260))
  t.deep(calls[1], { false })
  t.deep(calls[#calls], { true })
end)

views.case("the rest place follows the phone round to the other side", "StickView", function(view)
  local stick = view:GetTransform("Stick")
  stick.anchoredPosition = Vector2.New(100, 150)
  GameApp.MobilePhoneModel:FireDeviceOrientationCallbackCallBack()
  t.input(at("down", 150, 200), at("up", 150, 200))
  t.near(stick.anchoredPosition, { 100, 150 })
end)
