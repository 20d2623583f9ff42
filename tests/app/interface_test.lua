-- The helpers of the application that need an interface on the screen.
local t = require "testing"

local function box(x, size)
  return { kind = "RectTransform", anchoredPosition = { x, 0 }, sizeDelta = { size, size } }
end

t.atlas("shareatlas", { red = { 8, 8, "FF0000" } })
t.view("Panel", {
  { kind = "RectTransform" },
  { kind = "FullScreen" },
  { kind = "SimpleFPS", text = "Rate" },
  t.node("Square", { box(0, 100), { kind = "Image", sprite = "shareatlas.kui:red" } }),
  t.node("Rate", { box(300, 100), { kind = "Text", raycastTarget = false } }),
})

local DEFAULT_LAYER = 4
local root

local function open()
  Panel = Panel or { OnShow = function(view) root = view.ViewTransformRoot end }
  PanelView = PanelView or ViewScript.New("Panel", DEFAULT_LAYER)
  return t.wait(function() return root end, "the view")
end

t.case("tells whether a point is over the interface", function()
  local canvas = open().parent.holon:GetComponent("Canvas")
  t.screenshot():expect(640, 360, "FF0000")
  for x, isOver in pairs { [640] = true, [940] = false } do
    t.input("move " .. x .. " 360")
    t.equal(ToolUtils.IsPointerOverUIObject(), isOver)
    t.equal(ToolUtils.IsPointerOverUIObject(canvas, Vector2.New(x, 360)), isOver)
  end
end)

t.case("a label shows the frame rate", function()
  local label = open():Find("Rate").holon:GetComponent("Text")
  t.seconds(2.1)
  t.near(tonumber(label.text), 60, 1)
end)
