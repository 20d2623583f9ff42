-- The panels that the menu opens: one at a time, in the middle of the screen.
local Panels = {}

local LAYER = 4
local open = {} -- view name -> the view, once it has loaded

-- Each panel's script, by view name, which fills the view when it opens.
local scripts = {
  BagView = "ui.bag",
  ChatView = "ui.chat",
  SettingsView = "ui.settings",
  QuestView = "ui.quest",
}

function Panels.Close(name)
  if open[name] then open[name]:Hide() end
  open[name] = nil
end

function Panels.Toggle(name)
  if open[name] ~= nil then return Panels.Close(name) end
  for other in pairs(open) do Panels.Close(other) end
  local script = require(scripts[name])
  _G[name] = {
    Init = function(view)
      if open[name] == nil then return view:Hide() end -- closed while it loaded
      open[name] = view
      view:AddButtonOnClickByName("Close", function() Panels.Close(name) end)
      view:AddClick(view:GetHolon(""), function() Panels.Close(name) end) -- a tap beside the frame
      script.Fill(view)
    end,
    OnDestory = function() if script.Empty then script.Empty() end end,
  }
  open[name] = false -- loading
  ViewScript.New(name, LAYER)
end

function Panels.IsOpen(name)
  return open[name] ~= nil
end

return Panels
