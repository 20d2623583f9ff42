-- The controls over the world: the joystick, the skill button with its cool-down, the boss's health strip, the
-- menu, a line of notices, and the sounds.
local World = require "world.world"
local Panels = require "ui.panels"

local Hud = {}

local COOLDOWN = 1.5 -- seconds
local STICK_REACH = 70 -- pixels that the knob may leave the centre

local view
local cooling = 0
local boss, noticeLeft = nil, 0

HudView = {}

local function SetText(path, words)
  view:GetChildComponentByPath(path, "Text").text = words
end

local function Stick(_, _, event)
  local centre = view:GetTransform("Joystick").position -- screen pixels, as the canvas lies over the screen
  local offset = Vector2.New(event.position.x - centre.x, event.position.y - centre.y)
  local length = math.sqrt(offset.x * offset.x + offset.y * offset.y)
  if length > STICK_REACH then offset = Vector2.New(offset.x * STICK_REACH / length, offset.y * STICK_REACH / length) end
  view:GetTransform("Joystick/Knob").anchoredPosition = offset
  World.Push(length > 8 and Vector2.New(offset.x / length, offset.y / length) or nil)
end

local function Release()
  view:GetTransform("Joystick/Knob").anchoredPosition = Vector2.New(0, 0)
  World.Push(nil)
end

-- `Hud.onSkill` casts, and says whether it did.
local function UseSkill()
  if cooling <= 0 and Hud.onSkill() then cooling = COOLDOWN end
end

function HudView.Init(openedView)
  view = openedView
  local stick = view:GetHolon("Joystick")
  view:AddOnPointerDown(stick, Stick)
  view:AddOnDrag(stick, Stick)
  view:AddOnPointerUp(stick, Release)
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
