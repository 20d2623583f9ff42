-- Text that is no UTF-8, or barely, handed to every kind of label, and then drawn, so that layout, rich text, the
-- inline sprites and the glyph cache all see it. Each setter takes it or raises; the client draws on.
local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

local function frame(from, to) return { rect = { 0, 0, 24, 24 }, uv = { { from, 1 }, { to, 1 }, { to, 0 }, { from, 0 } } } end
local emoji = { kind = "SpriteAsset", ID = 1, texSource = "emojis", listSpriteGroup = {
  { tag = "smile", width = 1, size = 24, listSpriteInfor = { frame(0, 0.5), frame(0.5, 1) } },
} }
local chat = { kind = "SpriteAsset", ID = 2, texSource = "chats", listSpriteGroup = {
  { tag = "image_chat_voice", width = 2, size = 24, listSpriteInfor = { frame(0, 0.5) } },
} }
local sheet = { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } }

local function word(name)
  return element(name, {
    active = false,
    { kind = "Text" },
    { kind = "CanvasGroup" },
    { kind = "FloatingWord", floatingWordtext = "Clone/" .. name },
  })
end

t.view("Letters", {
  { kind = "RectTransform" }, { kind = "FullScreen" },
  box("Label", 0, 300, 600, 40, { { kind = "Text", fontSize = 24, supportRichText = true } }),
  box("Fitted", 0, 250, 600, 40, { { kind = "Text", fontSize = 18 },
    { kind = "ContentSizeFitter", horizontalFit = 2, verticalFit = 2 } }),
  box("Wrapped", 0, 200, 100, 40, { { kind = "Text", fontSize = 12, horizontalOverflow = 0, verticalOverflow = 0,
    resizeTextForBestFit = true } }),
  box("Image", -400, -200, 10, 10, { { kind = "Image" } }),
  box("BreathingImage", -400, -200, 10, 10, { { kind = "Image" } }),
  box("GLabel", -400, -200, 10, 10, { { kind = "Text" } }),
  box("ItemBox", -400, -200, 60, 60, {
    { kind = "Image", color = { 1, 1, 1, 1 } },
    element("_Num", { { kind = "Text" } }), element("_Icon", { { kind = "Image" } }),
    element("_Lock", { { kind = "Image" } }),
  }),
  box("CountDown", -400, -200, 10, 10, { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "CountDown" } }),
  box("InlineText", -400, -200, 10, 10, { { kind = "InlineText" } }),
  box("AButton", 0, -200, 100, 40, {
    { kind = "Image", color = { 0, 0, 0, 1 } }, { kind = "Button", targetGraphic = "AButton" },
    element("_Text", { { kind = "Text" } }),
  }),
  box("Entry", 0, 150, 300, 40, { { kind = "Image" }, { kind = "InputField", textComponent = "Entry/Text" },
    element("Text", { { kind = "Text" } }) }),
  t.node("Board", { sheet, { kind = "InlineManager" },
    t.node("Emoji", { sheet, { kind = "SpriteGraphic", m_spriteAsset = "emojisheet", raycastTarget = false } }),
    t.node("Chats", { sheet, { kind = "SpriteGraphic", m_spriteAsset = "chatsheet", raycastTarget = false } }),
    box("Chat", 0, 100, 600, 40, { { kind = "InlineText", text = "", fontSize = 24, color = { 1, 1, 1, 1 } } }) }),
  t.node("Clone", { { kind = "RectTransform" }, word("Rise") }),
  t.node("WordPivot", { { kind = "RectTransform" } }),
  element("Fight", {
    active = false,
    { kind = "Text" },
    { kind = "CanvasGroup" },
    { kind = "FightFloating", floatingtext = "Fight", tsfCanvasGroup = "Fight" },
  }),
  box("Down", 0, -100, 300, 40, { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "Down" } }),
  t.node("Panel", { { kind = "RectTransform" } }),
}, {
  { "emojis.png", t.png(48, 24, "FF0000", { { 24, 0, 24, 24, "0000FF" } }) },
  { "chats.png", t.png(48, 24, "FFFF00", { { 24, 0, 24, 24, "FF00FF" } }) },
  { "emojisheet.json", emoji },
  { "chatsheet.json", chat },
})

local PANEL = "letterpanel.kui"
t.bundle("res/android/resources/ui/" .. PANEL, {
  { "letterpanel.json", t.node("LetterPanel", {
    { kind = "RectTransform", sizeDelta = { 200, 60 } },
    { kind = "Canvas", renderMode = 0 },
    { kind = "HeadPanel", texts = { "Name" }, images = {}, holons = {}, autoCountDowns = {} },
    box("Name", 0, 0, 200, 30, { { kind = "Text" } }),
  }) },
})
local panelLoaded = false
function t.onHeadPanelLoadComplete() panelLoaded = true end

-- Lone continuation bytes, cut sequences, overlong forms, surrogates and code points past the last, bytes that
-- never occur, and NUL, alone and inside rich text, inline tags and markup.
local BROKEN = {
  "\128", "\191\128abc", "a\128\128\128b",
  "\228\189", "ab\228", "\240\159\152", "\226\130",
  "\192\175", "\193\191", "\224\128\175", "\240\128\128\175",
  "\237\160\128", "\237\191\191\237\160\128", "\244\144\128\128", "\248\136\128\128\128", "\252\132\128\128\128\128",
  "\255", "\254\255", "\255\254a\0b",
  "\0", "a\0b", "\0\0\0\228\189\160",
  "\n\255\r\t\228", string.rep("\228\189", 500), string.rep("\255", 2000), string.rep("\228\189\160", 300) .. "\228",
  "<b>\255</b>", "<color=#\255\255>x</color>", "<size=\228\189>y</size>", "<color=", "<b><i>\192\175",
  "[#smile\255]", "[#\228\189]", "[-12#Join\228FF00FF][1]", "[-1#\0][", "<200#\192#image_chat_voice><12|\255|0|B>ab",
  "<200#201#image_chat_voice><7|\228\189|1|B>", "你好[#smile]\240\159\152",
  -- U+FFFF and U+FFFE in a line long enough to wrap.
  "a chat line \239\191\191 that wraps " .. string.rep("\239\191\191\239\191\190 word ", 20),
}

local function drawn(name)
  t.frames(2)
  t.screenshot(name)
end

-- Every setter of a table gets every text; a Lua error is a fair answer, nothing else is. Each must first take
-- a plain text cleanly, so that a setter which always fails cannot pass for one that copes.
local function feed(setters)
  local before = #t.log()
  for i, set in ipairs(setters) do
    local ok, message = pcall(set, "plain")
    t.ok(ok, "setter " .. i .. " takes plain text: " .. tostring(message))
  end
  local logged = t.log():sub(before + 1)
  t.ok(not logged:find("rror"), logged)
  t.allowError("")
  for _, text in ipairs(BROKEN) do
    for _, set in ipairs(setters) do pcall(set, text) end
    t.frames(1)
  end
end

views.case("labels, fields and rich text take broken text and draw it", "Letters", function(view)
  local label = view:GetTextByName("Label")
  local field = view:GetInputFieldByName("Entry")
  feed {
    function(text) label.text = text end,
    function(text) view:GetTextByName("Fitted").text = text end,
    function(text) view:GetTextByName("Wrapped").text = text end,
    function(text) view:SetHolonText(view.ViewGoRoot, "Label", text) end,
    function(text) view:SetLabelTextReplaceSpace("Fitted", text) end,
    function(text) field.text = text end,
    function(text) return view:StringUnicode(text) end,
  }
  drawn("labels")
  -- Typing into the field, and then the broken text again, with its caret in it.
  t.click(640, 210)
  t.text("你")
  for _, text in ipairs(BROKEN) do
    field.text = text
    t.key("End")
    t.key("BackSpace")
    t.key("Left")
  end
  drawn("field")
  label.text = "after"
  t.equal(label.text, "after")
end)

views.case("a text of megabytes is laid out up to a bound, and said so", "Letters", function(view)
  local started = os.clock()
  for _, name in ipairs { "Label", "Fitted", "Wrapped" } do
    view:GetTextByName(name).text = string.rep("长文 ", 1e6)
  end
  drawn("long")
  t.ok(os.clock() - started < 10, "took " .. os.clock() - started .. " s")
  t.ok(t.log():find("A text is laid out up to its first 262144 bytes", 1, true))
end)

views.case("chat text with inline sprites and links takes broken text", "Letters", function(view)
  local chat = view:GetInlineText("Chat")
  feed {
    function(text) view:SetInlineTextText("Chat", text) end,
    function(text) view:SetInlineTextTextReplaceSpace("Chat", text) end,
    function(text) view:SetInlineTextAsLink("Chat", text, 7) end,
    function(text) chat.text = text end,
    function(text) return view:GetTextGeneratorPreferredWidth("Chat", text) end,
  }
  drawn("chat")
  view:SetInlineTextText("Chat", "你好[#smile]")
  drawn("chat after")
end)

views.case("markup takes broken text in its attributes and between its tags", "Letters", function(view)
  ScriptLogic = {}
  local panel = view.ViewGoRoot.transform:Find("Panel")
  feed {
    function(text) HtmlUIHelper.CreateView(view, "Panel", text) end,
    function(text)
      HtmlUIHelper.CreateView(view, "Panel", '<View><Label text="' .. text .. '" size="20"/></View>')
    end,
    function(text) HtmlUIHelper.CreateView(view, "Panel", "<View><Label text=\"x\">" .. text .. "</Label></View>") end,
    function(text)
      HtmlUIHelper.CreateView(view, "Panel", '<View><TimerLabel time="5" fmt="1"/><LinkButton text="' .. text
        .. '"/><ItemBox itemId="' .. text .. '" num="' .. text .. '"/><Image url="' .. text .. '"/></View>')
    end,
    function(text) HtmlUIHelper.CreateView(view, "Panel", '<View><AButton text="' .. text .. '" id="' .. text .. '"/></View>') end,
    function(text) HtmlUIHelper.UpdateUI(view, '<View><Label text="' .. text .. '"/></View>', 0, 0) end,
  }
  drawn("markup")
  HtmlUIHelper.CreateView(view, "Panel", '<View><Label text="fine" size="20"/></View>')
  t.equal(panel:GetChild(panel.childCount - 1):GetComponent("Text").text, "fine")
end)

views.case("floating words, fight texts, count-downs and head panels take broken text", "Letters", function(view)
  local fight = view:GetChildComponent("Fight", "FightFloating")
  local down = view.ViewGoRoot.transform:Find("Down"):GetComponent("AutoCountDownLabel")
  local Helper = Framework.KHeadPanelHelper
  Helper.LoadTemplete(PANEL)
  t.wait(function() return panelLoaded end, "the head panel")
  local panel = Helper.GetHeadPanel(PANEL)
  feed {
    function(text) view:SetFloatingWord("Clone/Rise", 1, text, 0, 100, 1, 20, 1.5, 2, 1) end,
    function(text) fight:PlayAnimScale(text, 0.05, Vector3.New(2, 2, 1), 1, true, nil, nil) end,
    function(text)
      down:SetCountDownPrefix(text)
      down:SetCountDownPostfix(text)
      down:SetDoneText(text)
      down:ShowOnlySeconds(1)
    end,
    function(text) down:ShowStaticText(text) end,
    function(text) panel:SetLabelText(0, text) end,
  }
  drawn("floating")
  t.seconds(3)
  Helper.Release(panel)
  drawn("after the words")
end)

t.case("a fresh view draws after the broken text", function()
  local view = views.open("Letters")
  view:GetTextByName("Label").text = "fine"
  drawn("fresh")
  t.equal(view:GetTextByName("Label").text, "fine")
  view:Hide()
end)
