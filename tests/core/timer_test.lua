local t = require "testing"

-- A case that does not wait sees only the passes that it makes itself.
local function passes(count, seconds)
  for _ = 1, count do GameApp.TimerManager:Update(seconds or 0) end
end

local function recorder()
  local fired = {}
  local function make(name, action)
    return function()
      fired[#fired + 1] = name
      if action then action() end
    end
  end
  local function take()
    local text = table.concat(fired)
    fired = {}
    return text
  end
  return make, take
end

t.case("counts passes", function()
  local timers, make, take = GameApp.TimerManager, recorder()
  local each, second, half = make "e", make "s", make "h"
  timers:RegisterFrameOnce(0, make "0")
  timers:RegisterFrameOnce(1, make "1")
  timers:RegisterFrameLoop(1, each)
  timers:RegisterFrameLoop(2, second)
  timers:Register(true, 0.5, half, -1)
  passes(1)
  t.equal(take(), "01ehh")
  passes(2)
  t.equal(take(), "eshhehh")
  for _, callback in ipairs { each, second, half } do timers:Unregister(callback) end
  passes(2)
  t.equal(take(), "")
end)

t.case("catches up in one pass and keeps its phase", function()
  local timers, make, take = GameApp.TimerManager, recorder()
  timers:Register(false, -1, make "n", 3)
  passes(1)
  t.equal(take(), "nnn")

  local loop = make "l"
  timers:RegisterLoop(0.5, loop)
  passes(1, 2.625)
  t.equal(take(), "lllll")
  passes(1, 0.25)
  t.equal(take(), "")
  passes(1, 0.125)
  t.equal(take(), "l")
  timers:Unregister(loop)
end)

t.case("refuses an endless timer without an interval", function()
  local timers, make, take = GameApp.TimerManager, recorder()
  t.expectError("Register Error, delayTime <= 0 && count < 0", 4)
  timers:RegisterLoop(0, make "a")
  timers:RegisterLoop(-1, make "b")
  timers:RegisterLoop(0 / 0, make "c")
  timers:RegisterFrameLoop(0, make "d")
  timers:Register(false, 0, make "e", 0)
  timers:RegisterOnce(0, nil)
  timers:Unregister(nil)
  passes(2, 1)
  t.equal(take(), "")
end)

t.case("a callback has one timer, which keeps its place", function()
  local timers, make, take = GameApp.TimerManager, recorder()
  local first = make "a"
  timers:RegisterOnce(5, first)
  timers:RegisterOnce(1, make "b")
  timers:RegisterOnce(1, first)
  passes(1, 1)
  t.equal(take(), "ab")
  passes(1, 10)
  t.equal(take(), "")
end)

t.case("changes made in a pass wait for its end", function()
  local timers, make, take = GameApp.TimerManager, recorder()
  local victim, again, rounds = make "v", nil, 0
  again = make("a", function()
    timers:Unregister(victim)
    rounds = rounds + 1
    if rounds < 2 then timers:RegisterFrameOnce(0, again) end
  end)
  timers:RegisterFrameOnce(1, again)
  timers:RegisterFrameLoop(1, victim)
  passes(1)
  t.equal(take(), "av")
  passes(3)
  t.equal(take(), "a")
end)

t.case("a failing callback ends the pass, and the logic step logs it", function()
  local timers, make, take = GameApp.TimerManager, recorder()
  timers:RegisterFrameOnce(1, make("f", function() error("broken timer") end))
  timers:RegisterFrameOnce(1, make "l")
  t.logs("manager 1update: ", GameApp.FrameworkUpdateLogic)
  t.equal(take(), "f")
  passes(1)
  t.equal(take(), "l")
end)

t.case("refuses a nested pass, a runaway loop and an unstarted service", function()
  local timers = GameApp.TimerManager
  timers:RegisterFrameOnce(1, function() t.raises("in a pass", timers.Update, timers) end)
  passes(1)

  local stray = TimerManager.New()
  t.raises("never initialised", stray.RegisterOnce, stray, 1, print)
  t.raises("never initialised", stray.Unregister, stray, print)
  t.raises("never initialised", stray.Update, stray)

  local function runaway() end
  timers:RegisterLoop(1e-30, runaway)
  t.logs("max pcall!", t.raises, "max pcall", passes, 1, 1)
  timers:Unregister(runaway)
  t.frames(1)
end)

t.case("the settable clock runs unless it is 0", function()
  local timers = GameApp.TimerManager
  passes(1, 0.5)
  t.equal(timers.time, 0)
  timers.time = 100.25
  t.deep({ timers.timeFloat, timers.timeSecond, timers.timeMilliseconds }, { 100.25, 100, 100250 })
  passes(1, 0.5)
  t.equal(timers.time, 100.75)
end)
