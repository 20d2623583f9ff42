-- The settings: sound on or off, its volume, the picture's quality, and a restart. They outlive the restart.
local Hud = require "ui.hud"

local Settings = {}

local QUALITY_NAMES = { "流畅", "标准", "精美" }

local function Get(key, default)
  if GameApp.HasGameParam(key) then return GameApp.GetGameParam(key) end
  return default
end

local function Apply()
  Hud.SetSound(Get("sound", true), Get("volume", 0.8))
  ToolUtils.SetQualityLevel(Get("quality", 1))
end

local function Keep(key, value)
  GameApp.SetGameParam(key, value)
  Apply()
end

function Settings.Fill(view)
  view:GetChildComponentByPath("Frame/Music/Toggle", "Toggle").isOn = Get("sound", true)
  view:GetChildComponentByPath("Frame/Volume/Slider", "Slider").value = Get("volume", 0.8)
  view:SetDropdownOptions("Dropdown", QUALITY_NAMES, Get("quality", 1))
  view:AddValueChangedByName("Toggle", function(_, _, on) Keep("sound", on) end)
  view:SliderAddOnValueChangedByName("Slider", function(_, _, value) Keep("volume", value) end)
  view:DropdownAddOnValueChanged("Dropdown", function(_, _, index) Keep("quality", index) end)
  view:AddButtonOnClickByName("Restart", function() GameApp.Reset("restarted from the settings") end)
end

Settings.Apply = Apply

return Settings
