local t = require "testing"

t.case("relays keys and the application's events", function()
  local seen = {}
  for _, name in ipairs { "OnEscapeKeyUp", "OnApplicationFocus", "OnApplicationPause", "OnApplicationExternCall" } do
    _G[name] = function(argument) seen[#seen + 1] = name .. " " .. tostring(argument) end
  end
  t.key("Escape")
  t.input("blur", "pause", "resume", "focus", "message GameApp OnExternCall hello there")
  t.deep(seen, {
    "OnEscapeKeyUp nil", "OnApplicationFocus false", "OnApplicationPause true", "OnApplicationPause false",
    "OnApplicationFocus true", "OnApplicationExternCall hello there",
  })
end)

t.case("a second start of the managers is refused, and keeps nothing", function()
  local function resident()
    local status = io.open("/proc/self/status")
    local kilobytes = tonumber(status:read("*a"):match("VmRSS:%s*(%d+)"))
    status:close()
    return kilobytes
  end
  local lua, views = GameApp.LuaManager, GameApp.ViewManager
  collectgarbage()
  local before = resident()
  for _ = 1, 20 do t.raises("the managers are running already", GameApp.InitManagers) end
  collectgarbage()
  t.frames(2)
  t.ok(resident() - before < 4096, "kept " .. resident() - before .. " kB")
  t.ok(GameApp.LuaManager == lua and GameApp.ViewManager == views)
end)

t.case("the debug keys count only in a frame with a framework step", function()
  local debug, calls = t.spy()
  GameAppDebug = debug
  -- Each press lands three frames after the one before, and every second frame has a step.
  for _ = 1, 4 do t.input("key F5", "") end
  t.ok(#calls > 0 and #calls < 4)
  for _ = 1, 4 do t.input("key F3", "") end
  t.ok(t.log():find("call gc, before:%d+, after:%d+, free:%-?%d+, cost:%d+%+%d+, full:[TF]"))
end)

t.case("an error in GameAppUpdate ends the frame, and one in the logic step is logged", function()
  local steps = 0
  t.onLogicUpdate = function() steps = steps + 1 end
  t.onUpdate = function() error("no frame") end
  t.expectError("no frame", 60)
  t.frames(60)
  t.equal(steps, 0)

  t.onUpdate = nil
  t.frames(3)
  t.ok(steps == 1 or steps == 2, "missed steps are dropped")
  t.onLogicUpdate = function() error("no step") end
  t.logs("lua Logic Update: ", GameApp.FrameworkUpdateLogic)
end)

t.case("the entry points are looked up once", function()
  local replaced, calls = t.spy()
  local original = GameAppUpdate
  GameAppUpdate = replaced
  t.frames(2)
  GameAppUpdate = original
  t.equal(#calls, 0)
end)

t.case("a step that calls itself ends in an error", function()
  t.onLogicUpdate = GameApp.FrameworkUpdateLogic
  t.logs("lua Logic Update: ", GameApp.FrameworkUpdateLogic)
end)

t.case("warns once of a falling frame rate", function()
  t.seconds(2)
  Clock.scale = 3
  t.seconds(5)
  Clock.scale = 1
  t.ok(t.log():find("Fps fall off: 60%.0 to %d+%.%d\n"))
  t.ok(select(2, t.log():gsub("Fps fall off", "")) <= 2, "one fall spans two samples at most")
end)

t.case("collects once game time is 60 s past the last collection's real time", function()
  GameApp.CallGC()
  local due = Clock.realTime + 60
  Clock.scale = 60
  local function collections() return select(2, t.log():gsub("call gc", "")) end
  t.wait(function() return collections() > 1 end)
  Clock.scale = 1
  t.ok(Clock.time > due and Clock.time < due + 2)
end)

t.case("the debug text shows and resets the call counts", function()
  GameApp.GetDebugInfo()
  local text = GameApp.GetDebugInfo():gsub("    mem:%d+m%(%d+%%%)", "")
  t.ok(text:find("^v1%.0%.29307 r1    fps:%d+%.%d    cached:%d+    animator:0    call:1/0\n$"), text)

  local scene = GameApp.CreateScene(7, "debugmap", 2000, 1000)
  scene:CreateUnit(1)
  scene:OnMainUnitMove(Vector2.New(100.5, 300))
  text = GameApp.GetDebugInfo()
  scene:Dispose()
  t.ok(text:find("    fps:%d+%.%d    map:7%(100%.5,300%)    units:1    cached:", 1), text)
end)

t.case("keeps the first ten errors until they are read", function()
  local _ = GameApp.LastErrors
  local message = "Register Error, delayTime <= 0 && count < 0"
  t.expectError(message, 11)
  for _ = 1, 11 do GameApp.TimerManager:RegisterLoop(0, print) end
  t.equal(GameApp.LastErrors, message:rep(10))
  t.equal(GameApp.LastErrors, nil)
end)

t.case("keeps game parameters", function()
  local list = {}
  GameApp.SetGameParam("list", list)
  GameApp.SetGameParam("none", nil)
  t.equal(GameApp.GetGameParam("list"), list)
  t.ok(GameApp.HasGameParam("none"))
  GameApp.RemoveGameParam("list")
  GameApp.RemoveGameParam("list")
  t.raises("list", GameApp.GetGameParam, "list")
  GameApp.CleanGameParams()
  t.ok(not GameApp.HasGameParam("none"))
end)
