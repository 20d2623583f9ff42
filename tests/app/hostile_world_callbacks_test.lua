-- The callbacks of tweens, timers, routines, the world, sound, the network, files, head panels and sprite
-- tables, handed to hostile handlers.
local t = require "testing"
local views = require "ui.views"
local roles = require "world.roles"
local hostile = require "app.hostile"
local box = views.box
local site, bare, noClean, killElement = hostile.site, hostile.bare, hostile.noClean, hostile.killElement

t.atlas("shareatlas", { red = { 8, 8, "FF0000" } })
-- A view for what the world shows in the interface: a holder for sounds and a portrait.
views.screen("Ear", {
  box("Pad", 300, 0, 200, 200, { { kind = "Image" } }),
  box("Portrait", -300, 0, 100, 100, { { kind = "AnimatorViewScript" } }),
})

local function openEar()
  local view = views.open("Ear")
  return { view = view, root = view.ViewGoRoot.transform, calls = 0 }
end

local PANEL = "hostilepanel.kui"
t.bundle("res/android/resources/ui/" .. PANEL, {
  { "hostilepanel.json", t.node("HostilePanel", {
    { kind = "RectTransform", sizeDelta = { 200, 60 } },
    { kind = "Canvas", renderMode = 0 },
    { kind = "HeadPanel", texts = { "Name" }, images = {}, holons = {}, autoCountDowns = {} },
    box("Name", 0, 0, 200, 30, { { kind = "Text" } }),
  }) },
})

local hero, heroActions = roles.role(1001, { [1] = { "FF0000" }, [3] = { "FF0000", "00FF00" },
  [4] = { "FF0000", "00FF00", "0000FF" } }, { 3 })
roles.tables({ hero }, heroActions, "body", { 1, 3, 4 })
-- A skill whose missile flies from its caster to its target, and hits there.
t.table("SkillResCFG", { { "ID", "Desc", "Action", "Effect", "Sounds" }, { 702, "missile", 4, "0|2|500|3|0|1|600|2|500", "" } })
t.table("SkillCFG", { { "ID", "Name", "DmgDelay", "SkillResID" }, { 9, "slash", 500, 702 } })
t.table("EffectResCFG", { { "ID", "Desc", "FileName", "Time", "Sounds" }, { 500, "sparks", "sparks", 300, "" } })
t.bundle("res/android/assets/effect/sparks.ab", {
  { "sparks.json", t.node("sparks", {
    { kind = "ParticleSystem", playOnAwake = false, duration = 0.1, rate = 0, bursts = { { time = 0, count = 4 } },
      shape = 1, speed = { 0, 0 }, lifetime = { 0.2, 0.2 }, size = { 10, 10 }, color = { 1, 0, 0, 1 } },
  }) },
})
t.table("AudioResCFG", { { "ID", "Desc", "Type", "FileName" }, { 1, "hit", 1, "hit" }, { 2, "theme", 2, "theme" } })
t.bundle("res/android/assets/audio/hit.ab", { { "hit.wav", t.tone(0.1) } })
t.bundle("res/android/assets/audio/theme.ab", { { "theme.wav", t.tone(0.3) } })
t.route("/echo", { echo = true })
t.file("res/android/assets/notes.txt", "notes")
t.packaged("hostile.png", t.png(4, 4, "FF0000"))
t.packaged("hostile.wav", t.tone(0.1))

site("a tween's step and completion", {
  make = bare,
  clean = noClean,
  arm = function(state, callback)
    state.callback = callback
    state.tween = TweenUtil.TweenFloat(0, 1, 0.1, callback)
    TweenUtil.SetTarget(state.tween, state)
    TweenUtil.OnComplete(state.tween, callback)
  end,
  fire = function() t.seconds(0.3) end,
  kill = function(state) TweenUtil.Kill(state) end,
  again = function(state)
    local tween = TweenUtil.TweenFloat(0, 1, 0.1, state.callback)
    TweenUtil.SetTarget(tween, state)
    TweenUtil.OnComplete(tween, state.callback)
  end,
})

site("a timer", {
  make = bare,
  arm = function(state, callback)
    state.callback = callback
    GameApp.TimerManager:RegisterLoop(0.05, callback)
    GameApp.TimerManager:RegisterFrameOnce(1, callback)
  end,
  fire = function() t.seconds(0.3) end,
  kill = function(state) GameApp.TimerManager:Unregister(state.callback) end,
  again = function(state)
    GameApp.TimerManager:RegisterOnce(0.05, state.callback)
    pcall(GameApp.TimerManager.Update, GameApp.TimerManager, 0)
  end,
  clean = function(state) GameApp.TimerManager:Unregister(state.callback) end,
})

site("a routine", {
  make = bare,
  clean = noClean,
  arm = function(state, callback)
    state.callback = callback
  end,
  fire = function(state)
    state.routine = GameApp.CreateTasklet(function()
      Tasklet.WaitFrames(1)
      state.callback()
    end)
    t.frames(4)
  end,
  kill = function(state) GameApp.DestoryTasklet(state.routine) end,
  again = function(state) GameApp.CreateTasklet(state.callback) end,
})

-- The world.
local function newScene()
  local state = { calls = 0, scene = roles.scene() }
  state.keep = { scene = state.scene }
  state.unit = state.scene:CreateUnit(1)
  state.unit:SetPart("body", 1001, true)
  state.unit.dir = 3
  state.unit:MoveTo(Vector2.New(1000, 1000))
  t.wait(function() return roles.renderer(state.unit, "body").sprite end, "the unit's sheet")
  return state
end

-- A scene that the script drops stays as it is, so the script disposes of it in every case.
local function disposeScene(state)
  if not state.sceneGone then
    state.sceneGone = true
    state.keep.scene:Dispose()
  end
end

for _, kill in ipairs { "unit", "scene" } do
  local function killWorld(state)
    if kill == "unit" then state.unit:Dispose() else disposeScene(state) end
  end
  site("a unit's action end, disposing the " .. kill, {
    make = newScene,
    clean = disposeScene,
    release = disposeScene,
    arm = function(state, callback) state.callback = callback end,
    fire = function(state)
      state.unit:PlayAction(4, false, false, state.callback)
      t.seconds(1)
    end,
    kill = killWorld,
    again = function(state) state.unit:PlayAction(4, false, false, state.callback) end,
  })
  site("a unit's skill cast, disposing the " .. kill, {
    make = function()
      local state = newScene()
      state.target = state.scene:CreateUnit(2)
      state.target:MoveTo(Vector2.New(1100, 1000))
      return state
    end,
    clean = disposeScene,
    release = disposeScene,
    arm = function(state, callback) state.callback = callback end,
    fire = function(state)
      state.unit:CastSkill(9, 1100, 1000, 1, { 2 }, state.callback, true, false, 0, 0)
      t.seconds(1.2)
    end,
    kill = killWorld,
    again = function(state) state.unit:CastSkill(9, 1100, 1000, 1, { 2 }, state.callback, true, false, 0, 0) end,
  })
  site("a unit's move end, disposing the " .. kill, {
    make = newScene,
    clean = disposeScene,
    release = disposeScene,
    arm = function(state, callback) state.callback = callback end,
    fire = function(state)
      state.unit:TweenMoveTo(1100, 1000, 0.2, state.callback)
      t.seconds(0.5)
    end,
    kill = killWorld,
    again = function(state) state.unit:TweenMoveTo(1000, 1000, 0.2, state.callback) end,
  })
end

local function endTouches(state)
  t.onAnyTouch = nil
  disposeScene(state)
end
site("a touch on the scene", {
  make = newScene,
  clean = endTouches,
  release = endTouches,
  arm = function(state, callback)
    state.callback = callback
    state.scene.touchCallback = callback
    t.onAnyTouch = callback
  end,
  fire = function()
    t.click(640, 360)
    t.click(640, 500)
  end,
  kill = disposeScene,
  again = function(state) state.scene.touchCallback = state.callback end,
})

local KEffect = Framework.KEffect
site("an effect's reset", {
  make = function() return { calls = 0, effect = KEffect.New("hostile") } end,
  clean = function(state) pcall(state.effect.Dispose, state.effect) end,
  arm = function(state, callback)
    state.effect.resetCallback = callback
    state.effect.disposeCallback = callback
    state.effect:Load(500, 2, 0)
  end,
  fire = function(state)
    state.effect:Play(false)
    t.seconds(0.6)
  end,
  kill = function(state) state.effect:Dispose() end,
  again = function(state) state.effect:Play(false) end,
})

-- A missile flies only while the scene that it left from lasts.
for _, kill in ipairs { "effect", "scene" } do
  site("a missile's arrival, disposing the " .. kill, {
    make = function()
      local state = { calls = 0, effect = KEffect.New("hostile"), scene = roles.scene() }
      state.keep = { scene = state.scene }
      return state
    end,
    clean = function(state)
      pcall(state.effect.Dispose, state.effect)
      disposeScene(state)
    end,
    release = disposeScene,
    arm = function(state, callback)
      state.callback = callback
      state.effect.resetCallback = callback
      state.effect:Load(500, 2, 0)
      state.effect.position = Vector2.New(0, 0)
    end,
    fire = function(state)
      state.effect:Emit(600, KEffect.EmitTarget.New(30, 40), 0, 0, state.callback)
      t.seconds(0.4)
    end,
    kill = function(state)
      if kill == "effect" then state.effect:Dispose() else disposeScene(state) end
    end,
    again = function(state) state.effect:Emit(600, KEffect.EmitTarget.New(0, 0), 0, 0, state.callback) end,
  })
end

local audio = GameApp.AudioManager
-- The music is replaced at the end, and its fade waited for, so that no hostile callback is left for the quit.
local function silence(state)
  audio:PlayMusic("", false, nil)
  t.frames(20)
  hostile.closeView(state.view)
end
site("a sound's end", {
  make = openEar,
  clean = silence,
  release = silence,
  arm = function(state, callback) state.callback = callback end,
  fire = function(state)
    audio:PlayEffect(1, false, true, state.view:GetHolon("Pad"), state.callback)
    audio:PlayMusic(2, false, state.callback)
    t.seconds(0.8)
  end,
  kill = function(state)
    killElement("Pad")(state)
    audio:PlayMusic("", false, nil)
  end,
  again = function(state)
    audio:PlayEffect(1, false, true, state.view:GetHolon("Pad"), state.callback)
    audio:PlayMusic(2, false, state.callback)
  end,
})

-- A reply of each kind: text, a picture and a clip.
local function packageUrl(name) return "file://" .. t.dataDir:gsub("data/?$", "package/") .. name end
for _, factory in ipairs {
  { "Get", function() return t.url("/echo") end },
  { "GetTexture", function() return packageUrl("hostile.png") end },
  { "GetAudioClip", function() return packageUrl("hostile.wav") end, 20 },
} do
  local name, url, extra = factory[1], factory[2], factory[3]
  local function request(callback)
    if extra then return KVantaWebRequestHelper[name](url(), extra, callback) end
    return KVantaWebRequestHelper[name](url(), callback)
  end
  site("a web request's answer, from " .. name, {
    make = bare,
    clean = noClean,
    arm = function(state, callback) state.callback = callback end,
    fire = function(state)
      state.request = request(state.callback)
      t.wait(function() return state.calls > 0 end, "the answer")
      t.frames(2)
    end,
    kill = function(_, done) pcall(done.Dispose, done) end,
    again = function(state)
      request(state.callback)
      KVantaWebRequestHelper.Update()
    end,
  })
end

site("a load's answer", {
  make = bare,
  clean = noClean,
  arm = function(state, callback) state.callback = callback end,
  fire = function(state)
    GameApp.loader:LoadAsset(Framework.KAssetType.Text, "res/android/assets/notes.txt", state.callback)
    t.wait(function() return state.calls > 0 end, "the answer")
    t.frames(2)
  end,
  kill = function(_, path)
    local info = GameApp.loader:GetAssetInfo(path)
    if info then info:Destory() end
  end,
  again = function(state)
    GameApp.loader:LoadAsset(Framework.KAssetType.Text, "res/android/assets/notes.txt", state.callback)
  end,
})

site("a wait for the writes", {
  make = bare,
  clean = noClean,
  arm = function(state, callback) state.callback = callback end,
  fire = function(state)
    local files = Framework.KFileHelper
    files.WriteFile(files.persistentDataPath .. "hostile/a.txt", string.rep("a", 100000))
    files.WaitWritingFiles(state.callback)
    t.wait(function() return state.calls > 0 end, "the writes")
  end,
  kill = function() Framework.KFileHelper.DeleteDir(Framework.KFileHelper.persistentDataPath .. "hostile") end,
  again = function(state)
    local files = Framework.KFileHelper
    files.WriteFile(files.persistentDataPath .. "hostile/b.txt", "b")
    files.WaitWritingFiles(state.callback)
  end,
})

site("a post's answer", {
  make = bare,
  clean = noClean,
  arm = function(state, callback) state.callback = callback end,
  fire = function(state)
    WebManager.Post(t.url("/echo"), "body", "text/plain", state.callback)
    t.wait(function() return state.calls > 0 end, "the answer")
    t.frames(2)
  end,
  kill = function() end,
  again = function(state) WebManager.Post(t.url("/echo"), "again", "text/plain", state.callback) end,
})

-- A connection to the test's own server, which answers a request that is no HTTP by closing; and one to a
-- port where nobody listens.
local HOST, PORT = t.url("/"):match("^%a+://([^:/]+):(%d+)")
for _, handler in ipairs { "OnConnecting", "OnConnect", "OnDisconnect", "OnConnectFailed" } do
  site("a connection's " .. handler, {
    make = bare,
    allow = { "Connection refused", "HandleMessage, " },
    arm = function(state, callback)
      SocketManager = { [handler] = callback }
      state.client = LuaSocketClient.New("hostile")
      -- Held weakly, so that letting go of it lets the collector take it.
      state.keep = setmetatable({ client = state.client }, { __mode = "v" })
    end,
    fire = function(state)
      local client = state.client
      client:Connect(HOST, tonumber(PORT))
      t.seconds(0.3)
      if state.killed then return end
      local buffer = ByteBuffer.New()
      buffer:Set("BAD \255 REQUEST\r\n\r\n")
      client:Send(buffer)
      t.seconds(0.5)
      if state.killed then return end
      client:Connect("127.0.0.1", 1)
      t.seconds(0.5)
    end,
    kill = function(state) state.client:Dispose() end,
    again = function(state) state.client:Connect() end,
    clean = function(state)
      state.keep.client:Dispose()
      SocketManager = {}
    end,
    release = function(state)
      if state.keep.client then state.keep.client:Dispose() end
      SocketManager = {}
    end,
  })
end

site("a sprite table's arrival", {
  make = bare,
  clean = noClean,
  arm = function(state, callback) state.callback = callback end,
  fire = function(state)
    GameApp.ViewManager:SetSpriteByAtlasName("shareatlas.kui", state.callback)
    t.wait(function() return state.calls > 0 end, "the sprites")
  end,
  kill = function() GameApp.ViewManager:SetSpriteByAtlasName("shareatlas.kui", nil) end,
  again = function(state) GameApp.ViewManager:SetSpriteByAtlasName("shareatlas.kui", state.callback) end,
})

local Helper = Framework.KHeadPanelHelper
site("a head panel template's arrival", {
  make = bare,
  arm = function(state, callback) t.onHeadPanelLoadComplete = callback end,
  fire = function(state)
    Helper.LoadTemplete(PANEL)
    t.wait(function() return state.calls > 0 end, "the template")
    t.frames(2)
    if not state.killed then Helper.Release(Helper.GetHeadPanel(PANEL)) end
  end,
  kill = function() Helper.Clear() end,
  again = function() Helper.LoadTemplete(PANEL) end,
  clean = function()
    t.onHeadPanelLoadComplete = nil
    Helper.Clear()
  end,
})

site("a portrait's end of play", {
  make = openEar,
  arm = function(state, callback)
    state.portrait = state.root:Find("Portrait"):GetComponent("AnimatorViewScript")
    state.portrait:SetPlayCompleteCallback(callback)
  end,
  fire = function(state)
    state.portrait:SetAnimation(1001, 4, 3, false)
    t.seconds(1.5)
  end,
  kill = killElement("Portrait"),
  again = function(state) state.portrait:SetAnimation(1001, 4, 3, false) end,
})
