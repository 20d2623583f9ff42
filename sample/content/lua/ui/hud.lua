-- The controls over the world: the joystick, the skill button with its cool-down, the boss's health strip, the
-- menu, the damage numbers, a line of notices, and the sounds.
local World = require "world.world"
local Panels = require "ui.panels"

local Hud = {}

local COOLDOWN = 1.5 -- seconds

local view
local cooling = 0
local boss, noticeLeft = nil, 0

HudView = {}

local function SetText(path, words)
  view:GetChildComponentByPath(path, "Text").text = words
end

-- `Hud.onSkill` casts, and says whether it did.
local function UseSkill()
  if cooling <= 0 and Hud.onSkill() then cooling = COOLDOWN end
end

function HudView.Init(openedView)
  view = openedView
  -- The stick tells each new direction while it is dragged, and 0 when it is let go.
  view:GetJoystickSetEventCallback("Joystick", function(dragging, direction)
    World.Push(dragging and direction or nil)
    if not dragging then view:GetTransform("Joystick/Knob").anchoredPosition = Vector2.New(0, 0) end
  end)
  view:AddButtonOnClickByName("Skill", UseSkill)
  view:AddButtonOnClickByName("BagButton", function() Panels.Toggle("BagView") end)
  view:AddButtonOnClickByName("ChatButton", function() Panels.Toggle("ChatView") end)
  view:AddButtonOnClickByName("SettingsButton", function() Panels.Toggle("SettingsView") end)
  view:AddButtonOnClickByName("QuestButton", function() Panels.Toggle("QuestView") end)
  view:SetHolonActive("BossStrip", false)
  Hud.onOpen()
end

function Hud.Open(onOpen)
  Hud.onOpen = onOpen
  ViewScript.New("HudView", 3)
end

-- A number that rises from a spot on the map, in map pixels, and fades.
local RISING = 1 -- the kind of floating word

function Hud.FloatDamage(x, y, damage)
  view:SetFloatingWord("Clone/Damage", RISING, "-" .. damage, x, y, 1.5, 0, 1, 1, 1)
end

function Hud.Notice(words)
  SetText("Notice", words)
  noticeLeft = 2
end

-- Sounds by their ids in the audio table.
local SOUNDS = { cast = 1, hit = 2, theme = 3 }

function Hud.Play(sound)
  GameApp.AudioManager:PlayEffect(SOUNDS[sound], false, true, nil, nil)
end

function Hud.PlayMusic()
  GameApp.AudioManager:PlayMusic(SOUNDS.theme, true, nil)
end

-- The sounds follow the settings. Muting holds the effects alone, so the music goes quiet by its volume.
function Hud.SetSound(on, volume)
  local audio = GameApp.AudioManager
  audio.mute, audio.effectVolume, audio.musicVolume = not on, volume, on and volume * 0.6 or 0
end

local BOSS_BAR = 1000 -- health a bar
local BOSS_COLOURS = { "bar_red", "bar_orange", "bar_purple" } -- from the bottom bar up

local function LabelBoss()
  SetText("BossStrip/Name", string.format("%s  %d / %d", boss.name, boss.hp, boss.maxHp))
end

function Hud.ShowBoss(unit)
  boss = unit
  view:SetHolonActive("BossStrip", unit ~= nil)
  if not boss then return end
  boss.shownHp = boss.hp
  view:SetBossHpInitByOrgin("BossStrip", "", boss.hp, boss.maxHp, BOSS_BAR, BOSS_COLOURS, "gameatlas.kui", 510, 0.02, 0.98)
  LabelBoss()
end

function Hud.UpdateBoss()
  if not boss then return end
  view:SetBossHpChangeBloodByOrgin("BossStrip", "", boss.shownHp, boss.hp, boss.maxHp)
  boss.shownHp = boss.hp
  LabelBoss()
end

function Hud.Update(delta)
  if not view then return end
  if cooling > 0 then
    cooling = math.max(0, cooling - delta)
    view:GetChildComponentByPath("Skill/Cooldown", "Image").fillAmount = cooling / COOLDOWN
    SetText("Skill/CooldownText", cooling > 0 and string.format("%.1f", cooling) or "")
  end
  if noticeLeft > 0 then
    noticeLeft = noticeLeft - delta
    if noticeLeft <= 0 then SetText("Notice", "") end
  end
end

return Hud
