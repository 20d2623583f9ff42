-- The chat panel. Lines may hold an emoji, `[#smile]`, and a link, `[-ID#TEXTRRGGBBAA][PAYLOAD]`, whose payload
-- goes to `Chat.onLink` when it is tapped. What was said is kept here, so that it is all there again when the panel reopens; the panel
-- shows the latest lines and reuses the oldest line's object for each new one.
local Connection = require "net.connection"

local Chat = {}

local KEPT = 40

local said = {} -- { from, text }, oldest first
local view, lines = nil, {}

local function Write(line, entry)
  line.text = string.format("<color=#F0C060>[%s]</color> %s", entry.from, entry.text)
end

local function AddLine(entry)
  local line
  if #lines < KEPT then
    local name = "Line" .. (#lines + 1)
    view:InstantiateHolon("Frame/Templates/Line", "Frame/Scroll/Viewport/Content", name, true)
    line = view:GetChildComponentByPath("Frame/Scroll/Viewport/Content/" .. name, "InlineText")
    view:AddInlineTextLinkClickByOrgin("Content", name, function(_, _, _, payload) Chat.onLink(payload) end)
  else
    line = table.remove(lines, 1)
    line.transform:SetAsLastSibling()
  end
  lines[#lines + 1] = line
  Write(line, entry)
end

local function ScrollToEnd()
  GameApp.CreateTasklet(function()
    Tasklet.WaitFrames(1) -- once the new lines have their height
    if view then view:GetChildComponentByPath("Frame/Scroll", "ScrollRect").verticalNormalizedPosition = 0 end
  end)
end

function Chat.Add(from, text)
  said[#said + 1] = { from = from, text = text }
  if #said > KEPT then table.remove(said, 1) end
  if view then
    AddLine(said[#said])
    ScrollToEnd()
  end
end

local function Send()
  local field = view:GetChildComponentByPath("Frame/Entry", "InputField")
  if field.text ~= "" then
    Connection.Send("Chat", { text = field.text })
    field.text = ""
  end
end

function Chat.Fill(openedView)
  view, lines = openedView, {}
  for _, entry in ipairs(said) do AddLine(entry) end
  ScrollToEnd()
  view:AddButtonOnClickByName("Send", Send)
  view:InputFieldAddonEndEdit(view:GetHolon("Frame/Entry"), function() Send() end)
end

function Chat.Empty()
  view, lines = nil, {}
end

return Chat
