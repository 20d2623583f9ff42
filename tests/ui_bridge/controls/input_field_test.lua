local t = require "testing"
local stage = require "ui_bridge.controls.stage"
local node, at, image, stretched = t.node, stage.at, stage.image, stage.stretched

local function field(name, y, height, settings)
  settings.kind, settings.textComponent, settings.placeholder = "InputField", name .. "/Text", name .. "/Hint"
  settings.transition, settings.caretWidth, settings.selectionColor = 0, 4, { 0, 1, 0, 1 }
  return node(name, { at(100, y, 210, height), image(1, 1, 1), settings,
    node("Hint", { at(200, 0, 10, 10), image(1, 0, 0) }), node("Text", { stretched(-10), stage.label() }) })
end

local case = stage.declare("Fields", { field("Line", 100, 30, {}), field("Lines", 200, 60, { lineType = 2 }) })

local function selection(input)
  return { input.selectionAnchorPosition, input.selectionFocusPosition }
end

case("it takes typed Chinese up to its limit, with caret and selection", function(view)
  local F, line = ViewScriptInputFieldHelper, view:GetInputFieldByName("Line")
  t.screenshot():expect(305, 105, "FF0000")
  F.SetInputFieldCharacterLimit_ByName(view, "Line", 5)
  F.InputField_ActivateInputField_ByName(view, "Line")
  t.equal(F.GetInputFieldIsFocused_ByName(view, "Line"), false)
  t.frames(1)
  t.equal(F.GetInputFieldIsFocused_ByName(view, "Line"), true)

  t.text("你好世界啊呀")
  t.deep({ line.text, line.caretPosition }, { "你好世界啊", 5 })
  local shot = t.screenshot("caret")
  shot:expect(207, 115, "000000")
  shot:expect(305, 105, "FFFFFF")
  t.seconds(0.6)
  t.screenshot():expect(207, 115, "FFFFFF")

  F.SetInputFieldCaretPosition_ByName(view, "Line", 2)
  F.InputField_MoveTextEnd_ByName(view, "Line", true)
  t.deep(selection(line), { 2, 5 })
  t.screenshot("selection"):expect(146, 125, "00FF00")
  t.input("text x", "key Left", "key Backspace")
  t.equal(line.text, "你x")
end)

case("the pointer places the caret and selects; the clipboard keys work", function(view)
  local line = view:GetInputFieldByName("Line")
  line.text = "一二三四"
  t.click(127, 115)
  t.deep(selection(line), { 1, 1 })
  t.drag(127, 115, 163, 115)
  t.deep(selection(line), { 1, 3 })
  for _, key in ipairs({ "X", "End", "V" }) do line:ProcessEvent(KeyEvent.New(key, false, true)) end
  line:ProcessEvent(KeyEvent.Character("!"))
  t.equal(line.text, "一四二三!")
  t.ok(not pcall(ViewScriptInputFieldHelper.InputField_ProcessEvent_ByName, view, "Line", nil))
end)

case("each way of ending reports once, and a cancel restores", function(view)
  local line = view:GetInputFieldByName("Line")
  local ends = stage.record(line.onEndEdit)
  line:DeactivateInputField()
  for _, ending in ipairs({ { "text a", "key Return" }, { "text b", "down 600 600", "up 600 600" }, { "text c", "key Escape" } }) do
    t.click(290, 115)
    t.input(unpack(ending))
    t.equal(line.isFocused, false)
  end
  t.deep(ends, { "a", "ab", "ab" })
  t.equal(line.wasCanceled, true)
end)

case("long text scrolls to the caret, along the line and by lines", function(view)
  local line, lines = view:GetInputFieldByName("Line"), view:GetInputFieldByName("Lines")
  t.click(290, 115)
  t.text("甲乙一二三四五六七八九十")
  t.equal(line.textComponent.text, "一二三四五六七八九十")
  t.key("Home")
  t.equal(line.textComponent.text, "甲乙一二三四五六七八")

  t.click(290, 230)
  t.input("text 一", "key Return", "text 二二", "key Return", "text <b>")
  t.equal(lines.textComponent.text, "二二\n<b>")
  t.screenshot("lines")
  t.input("key Home", "key Up", "key Up", "key End")
  t.deep({ lines.caretPosition, lines.textComponent.text }, { 1, "一\n二二" })
end)

case("content types preset the rules, and the rules filter the text", function(view)
  local line = view:GetInputFieldByName("Line")
  for _, row in ipairs({
    { 0, "a\n\t😀", "a😀" }, { 2, "-1-2.5x", "-125" }, { 3, "-1.2.5", "-1.25" }, { 4, "a_B 1你", "aB1" },
    { 5, " aNN  o'Neil3李", "Ann O'Neil李" }, { 6, "a..b@c@d,e", "a.b@cde" }, { 8, "12a3", "123" },
  }) do
    line.contentType, line.text = row[1], ""
    line.text = row[2]
    t.equal(line.text, row[3])
  end
  line.asteriskChar = 65579.7
  t.equal(line.textComponent.text, "+++")
  line.lineType = 1
  t.equal(line.contentType, 9)
  line.contentType = 12
  t.equal(line.contentType, 12)
end)

case("a pair of 16-bit units is never cut, and a read-only field takes nothing", function(view)
  local line = view:GetInputFieldByName("Line")
  line.characterLimit = 4
  line.text = "a😀😀"
  t.equal(line.text, "a😀")
  t.click(290, 115)
  t.key("Backspace")
  line.readOnly = true
  t.input("text b", "key Backspace")
  t.equal(line.text, "a")
end)

case("the caret has the text's colour until it is given its own", function(view)
  local F = ViewScriptInputFieldHelper
  F.SetInputFieldCaretColor_A_ByName(view, "Line", 0.5)
  t.near(F.GetInputFieldCaretColor_ByName(view, "Line"), { 0, 0, 0, 1 })
  F.SetInputFieldTextComponent_ByName(view, "Line", nil)
  t.ok(not pcall(F.GetInputFieldCaretColor_R_ByName, view, "Line"))
  F.SetInputFieldCustomCaretColor_ByName(view, "Line", true)
  t.near(F.GetInputFieldCaretColor_ByName(view, "Line"), { 0, 0, 0, 0.5 })
  t.click(290, 115)
  t.text("unseen")
  t.equal(F.GetInputFieldText_ByName(view, "Line"), "unseen")
end)
