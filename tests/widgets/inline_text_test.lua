local t = require "testing"
local views = require "ui.views"
local box = views.box

-- Quad order: top left, top right, bottom right, bottom left.
local function frame(from, to) return { rect = { 0, 0, 24, 24 }, uv = { { from, 1 }, { to, 1 }, { to, 0 }, { from, 0 } } } end

local emoji = { kind = "SpriteAsset", ID = 1, texSource = "emojis", listSpriteGroup = {
  { tag = "smile", width = 1, size = 24, listSpriteInfor = { frame(0, 0.5), frame(0.5, 1) } },
  { tag = "wide", width = 2, size = 24, listSpriteInfor = { frame(0, 0.5) } },
} }
local chat = { kind = "SpriteAsset", ID = 2, texSource = "chats", listSpriteGroup = {
  { tag = "image_chat_voice", width = 2, size = 24, listSpriteInfor = { frame(0, 0.5) } },
  { tag = "sign_chat_reddot", width = 1, size = 24, listSpriteInfor = { { rect = { 0, 0, 10, 10 }, uv = { { 0.5, 1 }, { 1, 1 }, { 1, 0 }, { 0.5, 0 } } } } },
} }

local function label(name, y, text)
  return box(name, 0, y, 600, 40, { { kind = "InlineText", text = text or "", fontSize = 24, color = { 1, 1, 1, 1 } } })
end

local sheet = { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } }
t.view("ChatView", {
  { kind = "RectTransform" }, { kind = "FullScreen" },
  t.node("Board", { sheet, { kind = "InlineManager" },
    t.node("Emoji", { sheet, { kind = "SpriteGraphic", m_spriteAsset = "emojisheet", raycastTarget = false } }),
    t.node("Chats", { sheet, { kind = "SpriteGraphic", m_spriteAsset = "chatsheet", raycastTarget = false } }),
    label("Chat", 200, "你好[#smile][-12#Join06FF00FF][1]"),
    label("Plain", 100),
    label("Voice", 0, "<200#201#image_chat_voice><12|x|0|B>ab"),
    label("Heard", -100, "<200#201#image_chat_voice><7|x|1|B>ab") }),
}, {
  { "emojis.png", t.png(48, 24, "FF0000", { { 24, 0, 24, 24, "0000FF" } }) },
  { "chats.png", t.png(48, 24, "FFFF00", { { 24, 0, 24, 24, "FF00FF" } }) },
  { "emojisheet.json", emoji },
  { "chatsheet.json", chat },
})

-- The columns and rows of one colour in a part of the screen, as a box { left, top, right, bottom }.
local function find(shot, color, left, top, right, bottom)
  local found
  for y = top, bottom do
    for x = left, right do
      local r, g, b = shot:pixel(x, y)
      if math.abs(r - color[1]) < 40 and math.abs(g - color[2]) < 40 and math.abs(b - color[3]) < 40 then
        found = found or { x, y, x, y }
        found[1], found[2] = math.min(found[1], x), math.min(found[2], y)
        found[3], found[4] = math.max(found[3], x), math.max(found[4], y)
      end
    end
  end
  return found
end

local red, blue, green, magenta, yellow = { 255, 0, 0 }, { 0, 0, 255 }, { 6, 255, 0 }, { 255, 0, 255 }, { 255, 255, 0 }
-- The chat line's row: the label spans 340 to 640 across and 140 to 180 down.
local function chatRow(shot, color) return find(shot, color, 330, 120, 960, 200) end

views.case("an emoji follows the Chinese text and animates, and a link is green, underlined and clickable", "ChatView",
  function(view)
    local shot = t.screenshot("chat")
    local smile = chatRow(shot, red)
    t.ok(smile, "the emoji is drawn")
    t.ok(smile[1] >= 386 and smile[1] <= 392, "right after two Chinese characters: " .. tostring(smile and smile[1]))
    t.near(smile[3] - smile[1] + 1, 24, 1)
    t.near(smile[4] - smile[2] + 1, 30, 1, "raised by 6 at the top")
    local join = chatRow(shot, green)
    t.ok(join and join[3] > smile[3] + 20, "the link follows the emoji")

    -- The frames at which the picture changed colour; a screenshot itself takes frames.
    local changes = {}
    local last = "red"
    local startFrame = Clock.frame
    while Clock.frame - startFrame < 40 do
      t.frames(1)
      local now = chatRow(t.screenshot(), blue) and "blue" or "red"
      if now ~= last then changes[#changes + 1] = Clock.frame end
      last = now
    end
    t.ok(#changes >= 2, "it animates")
    t.ok(changes[2] - changes[1] >= 11 and changes[2] - changes[1] <= 14, "a frame about every 0.2 s")

    -- The underline is a row of the link's colour below its glyphs.
    local underline = view:GetTransform("Board/Chat"):Find("underline0")
    t.ok(underline, "an underline")
    t.near(underline.sizeDelta, { join[3] - join[1], 1 }, 3)

    local clicks = {}
    view:AddInlineTextLinkClick("Chat", function(...) clicks[#clicks + 1] = { ... } end)
    t.click(math.floor((join[1] + join[3]) / 2), math.floor((join[2] + join[4]) / 2))
    t.deep(clicks, { { view, "Join", 12, "1" } })
    t.click(smile[1] - 30, smile[2] + 10)
    t.equal(#clicks, 1, "a click beside the link")
  end)

views.case("a link set by the view, and an emoji that no sheet has", "ChatView", function(view)
  local clicks = {}
  view:AddInlineTextLinkClick("Plain", function(...) clicks[#clicks + 1] = { ... } end)
  view:SetInlineTextAsLink("Plain", "Join", 12)
  local text = view:GetInlineText("Plain")
  t.equal(text.text, "[-12#Join06FF00FF][1]")
  t.frames(2)
  local join = find(t.screenshot("link"), green, 330, 220, 960, 300)
  t.ok(join, "the link is drawn")
  t.click(math.floor((join[1] + join[3]) / 2), math.floor((join[2] + join[4]) / 2))
  t.deep(clicks, { { view, "Join", 12, "1" } })

  view:SetInlineTextText("Plain", "[#smile]")
  t.equal(text.preferredWidth, 24, "a quad as wide as the picture")
  view:SetInlineTextText("Plain", "[#wide]")
  t.equal(text.preferredWidth, 48)
  view:SetInlineTextText("Plain", "[#nope]")
  t.ok(text.preferredWidth > 48, "the tag stays as text")
end)

views.case("a voice message shows its picture, a red dot until heard, and its length", "ChatView", function(view)
  local shot = t.screenshot("voice")
  local voice = find(shot, yellow, 330, 320, 960, 400)
  t.ok(voice, "the voice picture")
  t.near(voice[3] - voice[1] + 1, 48, 1)
  local dot = find(shot, magenta, 330, 320, 960, 400)
  t.ok(dot and dot[1] > voice[3], "the red dot after it")
  t.ok(not find(shot, magenta, 330, 420, 960, 500), "none once heard")

  local clicks = {}
  view:AddInlineTextLinkClick("Voice", function(...) clicks[#clicks + 1] = { ... } end)
  t.click(voice[1] + 10, voice[2] + 10)
  t.deep(clicks, { { view, "BVoice", 201, "12|x|0|B" } })
end)

views.case("cleaned sprites leave the screen; a rebuild alone does not take them away", "ChatView", function(view)
  view:SetInlineTextText("Chat", "plain words")
  t.frames(2)
  t.ok(chatRow(t.screenshot("kept"), red) or chatRow(t.screenshot(), blue), "the old picture stays")
  view:CleanInlineSprites("Chat")
  t.frames(1)
  local shot = t.screenshot("cleaned")
  t.ok(not chatRow(shot, red) and not chatRow(shot, blue))
  t.ok(find(shot, yellow, 330, 320, 960, 400), "other texts keep theirs")
  view:CleanInlineManagerAllSprites("Board")
  t.frames(1)
  t.ok(not find(t.screenshot("all"), yellow, 330, 320, 960, 400))
end)

views.case("the view outlines, re-anchors and measures an inline text", "ChatView", function(view)
  view:AddTextOutLineComponent("Plain", 2, -2)
  view:AddTextOutLineComponent("Plain", 5, 5)
  local outline = view:GetHolon("Board/Plain"):GetComponent("Outline")
  t.near(outline.effectDistance, { 2, -2 }, nil, "the first outline stays")
  t.near(outline.effectColor, { 0, 0, 0, 255 }, nil, "drawn as opaque black")
  view:IsForbidOutLineActive("Plain", false)
  t.equal(outline.enabled, false)

  local one = view:GetTextGeneratorPreferredWidth("Plain", "一")
  local two = view:GetTextGeneratorPreferredWidth("Plain", "一\n二")
  t.ok(one > 0 and two > one * 1.5, "a height for the given text")
  t.expectError("Can not find:Missing")
  t.equal(view:GetTextGeneratorPreferredWidth("Missing", "一"), 0)

  view:ChangeTextAnchor("Plain", 300, 40)
  local element = view:GetTransform("Board/Plain")
  t.near(element.anchorMin, { 0, 0 })
  t.near(element.anchorMax, { 0, 0 })
  t.near(element.pivot, { 0.5, 1 })
  t.near(element.sizeDelta, { 300, 0 })
  t.equal(view:GetInlineText("Plain").alignment, 6)
end)

views.case("cut and changed chat lines draw what they can", "ChatView", function(view)
  math.randomseed(6110)
  local whole = "你好[#smile][-12#Join06FF00FF][1]<200#201#image_chat_voice><12|x|0|B>ab[#wide][#nope]世界"
  local pieces = { "[", "]", "#", "<", ">", "|", "-", "\0", "\255", "9999999999", "-2147483649", "\n", " ", "中" }
  view:AddInlineTextLinkClick("Chat", function() end)
  for at = 1, #whole do
    local changed = whole:sub(1, at - 1) .. pieces[math.random(#pieces)] .. whole:sub(at + 1)
    for _, line in ipairs { whole:sub(1, at), changed, whole:sub(at) } do
      view:SetInlineTextText("Chat", line)
      t.frames(1)
    end
    if at % 10 == 0 then t.click(500, 160) end
  end
  view:SetInlineTextText("Chat", whole)
  t.frames(2)
  t.ok(chatRow(t.screenshot("whole again"), red) or chatRow(t.screenshot(), blue), "the emoji is back")
end)
