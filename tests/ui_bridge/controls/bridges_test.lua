-- What the nine bridges of the controls share: the three ways to name an element, and what a miss gives.
local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image = t.node, stage.at, stage.image

-- Each control lies on an element named after its bridge's word, under "Panel".
local case = stage.declare("Bridges", {
  node("Panel", { at(0, 0, 1000, 600),
    node("Selectable", { at(0, 0, 40, 40), image(1, 1, 1), { kind = "Selectable" } }),
    node("Button", { at(50, 0, 40, 40), image(1, 1, 1), { kind = "Button" } }),
    node("ToggleGroup", { at(100, 0, 40, 40), { kind = "ToggleGroup" } }),
    node("Toggle", { at(150, 0, 40, 40), image(1, 1, 1), { kind = "Toggle", isOn = true, group = "Panel/ToggleGroup" } }),
    node("Slider", { at(200, 0, 100, 20), image(1, 1, 1), { kind = "Slider" } }),
    node("Scrollbar", { at(200, 50, 100, 20), image(1, 1, 1), { kind = "Scrollbar" } }),
    node("ScrollRect", { at(350, 0, 100, 100), { kind = "ScrollRect", content = "Panel/ScrollRect/Content" },
      node("Content", { at(0, 0, 300, 300) }) }),
    node("InputField", { at(0, 100, 200, 30), image(1, 1, 1), { kind = "InputField", textComponent = "Panel/InputField/Text" },
      node("Text", { stage.stretched(), stage.label() }) }),
    node("Dropdown", { at(0, 200, 200, 30), image(1, 1, 1), { kind = "Dropdown", options = { { text = "a" } } } }),
  }),
})

local WORDS = { "Selectable", "Button", "ToggleGroup", "Toggle", "Slider", "Scrollbar", "ScrollRect", "InputField", "Dropdown" }

-- The properties that hold an enumeration, which a miss gives as -1 where another number gives 0.
local ENUMERATIONS = {}
for _, name in ipairs { "Transition", "HideFlags", "ToggleTransition", "Direction", "MovementType",
  "HorizontalScrollbarVisibility", "VerticalScrollbarVisibility", "ContentType", "LineType", "InputType",
  "KeyboardType", "CharacterValidation" } do
  ENUMERATIONS[name] = true
end

-- The operations that answer: a miss gives false or nil.
local ANSWERS = { IsActive = false, IsDestroyed = false, IsInteractable = false, AnyTogglesOn = false,
  FindSelectableOnLeft = "nil", FindSelectableOnRight = "nil", FindSelectableOnUp = "nil",
  FindSelectableOnDown = "nil", ActiveToggles = "nil" }

local RECORD_FIELDS = {
  Navigation = { "mode", "upTarget", "downTarget", "leftTarget", "rightTarget" },
  ColorBlock = { "normalColor", "highlightedColor", "pressedColor", "disabledColor", "colorMultiplier", "fadeDuration" },
  SpriteState = { "highlightedSprite", "pressedSprite", "disabledSprite" },
}

-- Records, float arrays and lists as tables of what they hold.
local function plain(value)
  if type(value) ~= "userdata" then return value end
  local fields = RECORD_FIELDS[tostring(value):match("^(%a+): ")]
  if fields then
    local copy = {}
    for _, field in ipairs(fields) do copy[field] = value[field] end
    return copy
  end
  local isList, items = pcall(function() return value:Items() end)
  if not isList then return value end
  return type(items[1]) == "number" and items or { members = items }
end

-- Numbers become 0, and objects go.
local function zeroed(value)
  if type(value) == "number" then return 0 end
  if type(value) ~= "table" then return nil end
  local zeros = {}
  for key, item in pairs(value) do zeros[key] = zeroed(item) end
  return zeros
end

local function missOf(property, present)
  if property:match("_[XYRGBA]$") then return -1 end
  if property:match("_XY$") or property:match("_RGBA$") then return nil end
  if ENUMERATIONS[property] then return -1 end
  if type(present) == "table" and present.members then return nil end
  if type(present) == "boolean" then return false end
  return zeroed(present)
end

-- Calls a member in its three forms on the element of the word, without a view, and on an element that is not
-- there.
local function sweep(view, word, name, ...)
  local bridge = _G["ViewScript" .. word .. "Helper"]
  t.raises("null reference", bridge[name .. "_ByOrgin"], nil, "Panel", word, ...)
  local present = plain(bridge[name .. "_ByName"](view, word, ...))
  t.deep(plain(bridge[name .. "_ByPath"](view, "Panel/" .. word, ...)), present, name .. " by path")
  t.deep(plain(bridge[name .. "_ByOrgin"](view, "Panel", word, ...)), present, name .. " by origin")
  return present, plain(bridge[name .. "_ByName"](view, "nope", ...))
end

case("every getter agrees in its three forms, needs its view, and a miss gives its type's nothing", function(view)
  t.allowError("nope")
  local swept = 0
  for _, word in ipairs(WORDS) do
    for name in pairs(_G["ViewScript" .. word .. "Helper"]) do
      local getter, property = name:match("^(Get" .. word .. "(.+))_ByName$")
      local operation, verb = name:match("^(" .. word .. "_(%a+))_ByName$")
      local answer = verb and ANSWERS[verb]
      if getter then
        local present, missed = sweep(view, word, getter)
        t.deep(missed, missOf(property, present), getter .. " missing")
        swept = swept + 1
      elseif answer ~= nil then
        local _, missed = sweep(view, word, operation)
        t.equal(missed == nil and "nil" or missed, answer, operation .. " missing")
        swept = swept + 1
      end
    end
  end
  t.ok(swept >= 285, "members swept: " .. swept)
end)

-- The members that take an array, a colour text or a direction after the element.
local function readsLater(name)
  return name:match("^Set.+_XY_ByName$") or name:match("^Set.+_RGBA_ByName$") or name:match("_HexString_ByName$")
    or name:match("_FindSelectable_ByName$")
end

case("an array, colour text or direction is looked at only when the control is there", function(view)
  t.allowError("nope")
  local checked = 0
  for _, word in ipairs(WORDS) do
    local bridge = _G["ViewScript" .. word .. "Helper"]
    for name, member in pairs(bridge) do
      if readsLater(name) then
        member(view, "nope", nil)
        t.raises("null reference", member, view, word, nil)
        checked = checked + 1
      end
    end
  end
  t.equal(checked, 13)
  local F = ViewScriptInputFieldHelper
  F.SetInputFieldCustomCaretColor_ByName(view, "InputField", true)
  F.SetInputFieldCaretColor_ByName(view, "InputField", Color.New(0.1, 0.2, 0.3, 0.4))
  t.raises("out of bounds", F.SetInputFieldCaretColor_RGBA_ByName, view, "InputField", { 1, 1, 1 })
  t.near(F.GetInputFieldCaretColor_ByName(view, "InputField"), { 0.1, 0.2, 0.3, 0.4 })
  F.SetInputFieldCaretColor_RGBA_ByName(view, "InputField", { 1, 0, 0, 1, 9 })
  t.near(F.GetInputFieldCaretColor_ByName(view, "InputField"), { 1, 0, 0, 1 })
  t.raises("out of bounds", F.InputField_FindSelectable_ByName, view, "InputField", { 0, 1 })
end)

case("renaming keeps the registered name, a destroyed control misses, and events can be shared", function(view)
  local B, S = ViewScriptButtonHelper, ViewScriptSliderHelper
  B.SetButtonName_ByName(view, "Button", "Renamed")
  t.deep({ B.GetButtonName_ByName(view, "Button"), B.GetButtonName_ByPath(view, "Panel/Renamed") }, { "Renamed", "Renamed" })
  t.equal(t.logs("Can not find:Renamed com:Button", B.GetButtonName_ByName, view, "Renamed"), nil)
  view:DestroyHolon("Panel/Renamed", 0)
  t.frames(1)
  t.equal(t.logs("mybe already destroy, com:Button, name:Button", B.Button_IsDestroyed_ByName, view, "Button"), false)

  local heard = stage.record(ViewScriptScrollbarHelper.GetScrollbarOnValueChanged_ByName(view, "Scrollbar"))
  local own = stage.record(S.GetSliderOnValueChanged_ByName(view, "Slider"))
  S.SetSliderOnValueChanged_ByOrgin(view, "Panel", "Slider", ViewScriptScrollbarHelper.GetScrollbarOnValueChanged_ByName(view, "Scrollbar"))
  S.SetSliderValue_ByPath(view, "Panel/Slider", 0.5)
  ViewScriptScrollbarHelper.SetScrollbarValue_ByName(view, "Scrollbar", 0.25)
  t.deep({ heard, own }, { { 0.5, 0.25 }, {} })
end)

case("a listener that a setter by name sets off runs on the coroutine that called the setter", function(view)
  local S = ViewScriptSliderHelper
  local function running() return coroutine.running() or "the main thread" end
  local seen, outer = {}, running()
  S.GetSliderOnValueChanged_ByName(view, "Slider"):AddListener(function() seen[#seen + 1] = running() end)
  -- Enough calls for compiled code to make them.
  local routine = coroutine.create(function()
    for i = 1, 200 do S.SetSliderValue_ByName(view, "Slider", i % 2 * 0.5) end
  end)
  t.deep({ coroutine.resume(routine) }, { true })
  S.SetSliderValue_ByName(view, "Slider", 0.25)
  local onRoutine = 0
  for i = 1, 200 do onRoutine = onRoutine + (seen[i] == routine and 1 or 0) end
  t.deep({ #seen, onRoutine, seen[201] == outer }, { 201, 200, true })
end)
