local t = require "testing"
local roles = require "world.roles"

local AUDIO_DIR = "res/android/assets/audio/"
local TONE_LEVEL = 16000 / 32768

t.table("AudioResCFG", {
  { "ID", "Desc", "Type", "FileName" },
  { 1, "hit", 1, "hit" },
  { 2, "theme", 2, "theme" },
  { 3, "next", 2, "next" },
})
for name, seconds in pairs({ hit = 1, theme = 30, next = 30, late = 1 }) do
  t.bundle(AUDIO_DIR .. name .. ".ab", { { name .. ".wav", t.tone(seconds) } })
end

local audio = GameApp.AudioManager

-- The clips are read once and held, so that no case waits on the disk and the steps alone set the times below.
-- "late" stays unread: its case needs a load in flight.
local held = {}
t.case("the clips are read first", function()
  for _, name in ipairs { "hit", "theme", "next" } do
    GameApp.loader:LoadAsset(Framework.KAssetType.Audio, AUDIO_DIR .. name .. ".ab", function(path, asset)
      held[path] = asset
    end)
  end
  t.wait(function() return held[AUDIO_DIR .. "hit.ab"] and held[AUDIO_DIR .. "theme.ab"] and held[AUDIO_DIR .. "next.ab"] end,
    "every clip")
end)

-- Until the sweep has taken every ended effect off the list.
local function settle()
  t.seconds(1.2)
  t.wait(function() return not audio:IsExist(AUDIO_DIR .. "hit.ab") end, "the effects to end")
end

t.case("an effect is heard at the effect volume, once unless repeated", function()
  local sound = t.sound()
  audio:PlayEffect(1, false, false, nil, nil)
  audio:PlayEffect(AUDIO_DIR .. "hit.ab", false, false, nil, nil)
  t.seconds(0.5)
  t.near(sound:peak(0.1), TONE_LEVEL * 0.8, 0.01)
  t.ok(audio:IsExist("res/android/assets/audio/hit.ab"))

  sound = t.sound()
  audio:PlayEffect(1, false, true, nil, nil)
  t.seconds(0.2)
  t.near(sound:peak(0.1), TONE_LEVEL * 1.6, 0.02, "a repeat adds to the first")
  settle()
end)

t.case("a silent effect volume plays and lists nothing; mute holds only what plays", function()
  local done, calls = t.spy()
  audio.effectVolume = 0
  audio:PlayEffect(1, false, true, nil, done)
  t.ok(not audio:IsExist(AUDIO_DIR .. "hit.ab"))

  audio.effectVolume = 0.5
  audio:PlayEffect(1, true, true, nil, done)
  audio.mute = true
  local sound = t.sound()
  audio:PlayEffect(1, false, true, nil, done)
  t.seconds(0.3)
  t.near(sound:peak(0.1), TONE_LEVEL * 0.5, 0.01, "only the later effect is heard")
  t.equal(audio.mute, true)
  audio.effectVolume = 0.8
  t.equal(#calls, 0)
  -- The looping effect stays, muted, until the manager goes.
end)

t.case("the ninth source on one object is refused, and its callback still runs", function()
  local done, calls = t.spy()
  local app = GameApp.Holon
  local function sources()
    local count = 0
    for _ in pairs(app:GetComponents("AudioSource") or {}) do count = count + 1 end
    return count
  end
  local before = #calls
  local busy = 0
  repeat
    audio:PlayEffect(1, false, true, nil, done)
    busy = busy + 1
    t.frames(1)
  until t.log():find(" audio source count > MAX_SOURCE_COUNT", 1, true) or busy > 9
  t.ok(t.log():find("game object GameApp audio source count > MAX_SOURCE_COUNT", 1, true))
  t.seconds(1.5)
  t.ok(#calls - before >= busy, "every sound called back, the refused one too")
end)

t.case("replaced music fades over 16 frames and calls back on the 17th", function()
  local first, firstCalls = t.spy()
  audio:PlayMusic(2, true, function() first(Clock.frame) end)
  t.seconds(0.3)
  local sound = t.sound()
  t.frames(10)
  t.near(sound:peak(), TONE_LEVEL * 0.8, 0.01)

  local second = t.spy()
  local replaced = Clock.frame
  audio:PlayMusic(3, true, second)
  t.wait(function() return #firstCalls > 0 end, "the fade")
  t.equal(firstCalls[1][1] - replaced, 16, "the first step runs inside the call, the 17th disposes")
  sound = t.sound()
  t.frames(10)
  t.near(sound:peak(), TONE_LEVEL * 0.8, 0.01, "the new track alone")

  audio:PlayMusic(99, true, nil)
  sound = t.sound()
  t.frames(10)
  t.near(sound:peak(), TONE_LEVEL * 0.8, 0.01, "an id without a row keeps the track")

  audio:PlayMusic("", true, nil)
  t.frames(18)
  sound = t.sound()
  t.frames(10)
  t.near(sound:peak(), 0, 0.001, "an empty path stops the music")
end)

t.case("a sound whose object goes while its bundle loads never plays, and still calls back", function()
  local scene = roles.scene()
  local unit = scene:CreateUnit(1)
  local done, calls = t.spy()
  local sound = t.sound()
  audio:PlayEffect(AUDIO_DIR .. "late.ab", false, true, unit.transform.holon, done)
  unit:Dispose()
  t.ok(audio:IsExist(AUDIO_DIR .. "late.ab"), "listed until the sweep")
  t.seconds(1.2)
  t.ok(not audio:IsExist(AUDIO_DIR .. "late.ab"))
  t.equal(#calls, 1)
  t.near(sound:peak(), 0, 0.001, "never heard")
  scene:Dispose()
end)
