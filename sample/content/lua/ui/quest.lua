-- The quest dialog, written in markup. Its button reports to the global `ScriptLogic` by the name in `var`.
local Hud = require "ui.hud"
local Panels = require "ui.panels"

local Quest = {}

local DIALOG = [[<View>
  <Label text="{color=#F0C060FF}击败洞穴魔王{/color}" x="0" y="110" size="30"/>
  <Image url="boss" atlas="gameatlas.kui" x="-150" y="10" width="120" height="104"/>
  <Label text="魔王藏在东北方的草地里。走近它，用火球攻击吧！" x="70" y="10" size="22" width="260" wordWrap="true"/>
  <AButton var="accept" label="出发" skin="button" atlas="gameatlas.kui" x="0" y="-110" width="180" height="60"/>
</View>]]

ScriptLogic = ScriptLogic or {}

function ScriptLogic.OnButtonClick(name)
  if name == "accept" then
    Panels.Close("QuestView")
    Hud.Notice("任务开始：击败洞穴魔王")
  end
end

function Quest.Fill(view)
  HtmlUIHelper.CreateView(view, "Frame/Body", DIALOG)
end

return Quest
