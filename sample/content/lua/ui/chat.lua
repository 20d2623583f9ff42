-- The chat panel. Lines may hold an emoji, `[#smile]`, and a link, `[-ID#TEXTRRGGBBAA][PAYLOAD]`, whose payload
-- goes to `Chat.onLink` when it is tapped. What was said is kept here, so that it is all there again when the panel
-- reopens. The panel's recycling list makes cells only for the lines in view, and asks for the line of each cell.
local Connection = require "net.connection"

local Chat = {}

local KEPT = 200

local said = {} -- { from, text }, oldest first
local view, list

-- A cell shows line `item` of what was said, counted from 1.
local function Write(cell, item)
  local entry = said[item]
  cell.holon:GetComponent("InlineText").text = string.format("<color=#F0C060>[%s]</color> %s", entry.from, entry.text)
end

-- The list ends with the latest line.
local function ShowLatest()
  list.totalCount = #said
  list:RefillCellsFromEnd()
end

function Chat.Add(from, text)
  said[#said + 1] = { from = from, text = text }
  if #said > KEPT then table.remove(said, 1) end
  if view then ShowLatest() end
end

local function Send()
  local field = view:GetChildComponentByPath("Frame/Entry", "InputField")
  if field.text ~= "" then
    Connection.Send("Chat", { text = field.text })
    field.text = ""
  end
end

function Chat.Fill(openedView)
  view = openedView
  list = view:GetChildComponent("Scroll", "CarouselScrollRect")
  list.OwnerViewScrpt = view
  list.InitItemCallback = function(_, cell, item) -- a new cell, which keeps its link handler when it is reused
    view:AddInlineTextLinkClickByOrgin("Content", cell.holon.name, function(_, _, _, payload) Chat.onLink(payload) end)
    Write(cell, item)
  end
  list.UpdataItemCallback = function(_, cell, item) Write(cell, item) end
  ShowLatest()
  view:AddButtonOnClickByName("Send", Send)
  view:InputFieldAddonEndEdit(view:GetHolon("Frame/Entry"), function() Send() end)
end

function Chat.Empty()
  view, list = nil, nil
end

return Chat
