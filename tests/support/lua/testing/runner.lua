-- The scripts of a game whose only business is to run one test file.
local t = require "testing"

local runner = {}
local failures = 0

-- The message, and the lines of the test that led to it.
local function locate(message)
  local lines = { tostring(message) }
  for level = 2, math.huge do
    local frame = debug.getinfo(level, "Sl")
    if not frame then break end
    if frame.currentline > 0 and not frame.source:find("testing/", 1, true) then
      lines[#lines + 1] = ("      at %s.lua:%d"):format(frame.source:gsub("^@", ""), frame.currentline)
    end
  end
  return table.concat(lines, "\n")
end

-- What a case leaves behind goes with it, so that a failed case cannot fail the next one too.
local function cleanUp(problems)
  local cleanups = t.cleanups
  t.cleanups = {}
  for i = #cleanups, 1, -1 do
    local succeeded, message = xpcall(cleanups[i], locate)
    if not succeeded then problems[#problems + 1] = "in a cleanup: " .. message end
  end
end

local function run(name, body)
  local succeeded, message = xpcall(body, locate)
  local problems = {}
  if not succeeded then problems[1] = message end
  cleanUp(problems)
  for _, problem in ipairs(t.settleErrors()) do problems[#problems + 1] = problem end
  t.onUpdate, t.onLogicUpdate, t.onAnyTouch = nil, nil, nil

  io.stdout:write(#problems == 0 and "ok      " or "FAILED  ", name, "\n")
  for _, problem in ipairs(problems) do io.stdout:write("    ", problem, "\n") end
  if #problems > 0 then failures = failures + 1 end
  return succeeded
end

local function runMatching(cases, filter)
  for _, case in ipairs(cases) do
    if case.name:find(filter, 1, true) then run(case.name, case.body) end
  end
end

function runner.install(setting)
  t.root, t.dataDir, t.server = setting.root, setting.root .. "data/", setting.server
  ScriptLogic, AdaptationManager, SdkControlManager, GameVoiceSDK, SocketManager = {}, {}, {}, {}, {}

  function GameAppUpdate(...)
    if t.onUpdate then t.onUpdate(...) end
  end
  function GameAppLogicUpdate(...)
    if t.onLogicUpdate then t.onLogicUpdate(...) end
  end
  -- The client looks its entry points up once, at start-up.
  function GameLuaInterface.OnAnyTouch(...)
    if t.onAnyTouch then t.onAnyTouch(...) end
  end
  function GameLuaInterface.OnHeadPanelLoadComplete(...)
    if t.onHeadPanelLoadComplete then t.onHeadPanelLoadComplete(...) end
  end
  function GameLuaInterface.OnMapThumbnailShow(...)
    if t.onMapThumbnailShow then t.onMapThumbnailShow(...) end
  end

  function GameAppInit()
    GameApp.CloseUpdaterView()
    local _ = GameApp.LastErrors -- reading it leaves the cases an empty list
    local loaded = run("start-up", function() require(setting.module) end)
    if loaded then runMatching(t.startupCases, setting.filter) end
    GameApp.CreateTasklet(function()
      t.frames(1)
      if loaded then runMatching(t.cases, setting.filter) end
      t.ask("finished", failures)
      Quit()
    end)
  end
end

return runner
