-- Terse templates for the tests of the controls, and a fresh view for each case.
local t = require "testing"
local views = require "ui.views"

local stage = {}

-- From the parent's top left, so that the children of the root lie where the pointer's coordinates say.
function stage.at(x, y, width, height)
  return { kind = "RectTransform", anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0, 1 },
    anchoredPosition = { x, -y }, sizeDelta = { width, height } }
end

function stage.stretched(width, height)
  return { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { width or 0, height or 0 } }
end

function stage.image(r, g, b)
  return { kind = "Image", color = { r, g, b, 1 } }
end

function stage.label()
  return { kind = "Text", fontSize = 20, color = { 0, 0, 0, 1 }, alignment = 3 }
end

function stage.pointer(button)
  local event = PointerEventData.New()
  event.button = button or 0
  return event
end

-- Returns the list that the event's values are added to.
function stage.record(event)
  local values = {}
  event:AddListener(function(value) values[#values + 1] = value == nil or value end)
  return values
end

-- Declares the view, and returns a `t.case` whose cases each get a new one, with the pointer out of the way.
function stage.declare(name, elements)
  views.screen(name, elements)
  return function(title, body)
    views.case(title, name, function(view)
      t.input("move 1279 719")
      body(view)
    end)
  end
end

return stage
