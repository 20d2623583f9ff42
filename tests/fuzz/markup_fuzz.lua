-- The cases of markup_fuzz, on one open view whose root holds the templates that markup copies. The first byte
-- picks what the rest of the bytes are: markup for CreateView or UpdateUI, or the text of an inline label, with
-- its tags, links and pictures.

FuzzView = {}
local view

function FuzzView.Init(opened) view = opened end
ScriptLogic = { OnButtonClick = function() end, OnItemBoxClick = function() end, OnItemIdUpdate = function() end }
-- Views open once every manager is there.
function GameAppInit() ViewScript.New("FuzzView", 4) end

function FuzzReady()
  local ok, ready = pcall(function() return view ~= nil and view.ViewGoRoot ~= nil end)
  return ok and ready
end

local function panel() return view.ViewGoRoot.transform:Find("Panel") end

-- What a case built goes to the top of the scene, where the host destroys it.
local function clear()
  local holder = panel()
  for i = holder.childCount - 1, 0, -1 do holder:GetChild(i):SetParent(nil, false) end
end

local CASES = {
  function(text) HtmlUIHelper.CreateView(view, "Panel", text) end,
  function(text)
    HtmlUIHelper.CreateView(view, "Panel", '<View><Box var="box"><Label var="label" text="a"/></Box>'
      .. '<ItemBox var="item" itemId="1" url="red" num="1"/><TimerLabel var="timer" time="5"/></View>')
    HtmlUIHelper.UpdateUI(view, text, text:byte(1) or 0, text:byte(2) or 0)
  end,
  function(text) view:SetInlineTextText("InlineText", text) end,
  function(text) view:SetInlineTextTextReplaceSpace("InlineText", text) end,
}

function FuzzCase(bytes)
  if not FuzzReady() then return "the view did not open" end
  local case = CASES[(bytes:byte(1) or 0) % #CASES + 1]
  pcall(case, bytes:sub(2))
  clear()
  return ""
end
