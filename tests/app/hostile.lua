-- Hands each place where the client calls a script back a callback that destroys its caller, calls the same
-- operation again, raises, destroys its caller and then raises, drops the script's last reference to its caller
-- and collects, or yields. Frames are drawn after each, and a fresh view opens at the end. The callback's own
-- error is the only one that may be logged.
local t = require "testing"
local views = require "ui.views"

local hostile = {}

views.screen("Survivor", { views.element("Face", { { kind = "Image", color = { 0, 1, 0, 1 } } }) })

local MOVES = { "destroys its caller", "calls it again", "raises", "destroys its caller and raises",
  "lets go of its caller and collects", "yields" }
local RAISED = "hostile callback"

-- The callback for one move. Only its first call re-enters, so that re-entry cannot run away.
local function callback(move, site, state)
  local entered = false
  return function(...)
    state.calls = state.calls + 1
    if move == "calls it again" and not entered then
      entered = true
      site.again(state, ...)
    end
    if move:find("destroys", 1, true) and not state.killed then
      state.killed = true
      site.kill(state, ...)
    end
    -- The script's last reference to what called it goes, and the collector runs before the call returns.
    if move == "lets go of its caller and collects" and not state.letGo then
      state.letGo, state.killed = true, true
      for key, value in pairs(state) do
        if type(value) == "userdata" and key ~= "view" and key ~= "root" then state[key] = nil end
      end
      collectgarbage()
      collectgarbage()
    end
    -- The host calls from outside any routine, or across its own frames, so that this must fail cleanly.
    if move == "yields" then
      local ok, message = pcall(coroutine.yield)
      if not ok then error(RAISED .. ": " .. tostring(message)) end
    end
    if move:find("raises", 1, true) then error(RAISED) end
  end
end

-- Runs a step that may raise the callback's own error straight back at its caller.
local function step(action, state)
  local ok, message = pcall(action, state)
  if not ok then t.contains(tostring(message), RAISED) end
end

function hostile.closeView(view)
  if view and not view.isDestoryed then view:Hide() end
end

-- Destroying what the view holds is both taking its element away now and closing the view.
function hostile.killElement(path)
  return function(state)
    if state.view.isDestoryed then return end
    state.view:DestroyHolon(path, 0)
    state.view:Hide()
  end
end

-- A state for a site outside views, and a clean-up that has nothing to do.
function hostile.bare() return { calls = 0 } end
function hostile.noClean() end

local function survive()
  t.frames(3)
  local shown = false
  Survivor = { OnShow = function() shown = true end }
  local view = ViewScript.New("Survivor", 4)
  t.wait(function() return shown end, "a fresh view")
  t.screenshot():expect(640, 360, "00FF00")
  view:Hide()
end

-- Declares a case for a site: `make` gives a state, `arm` hands the callback over, `fire` makes the client call
-- it, `kill` destroys what called it and `again` repeats the operation that led to the call. `clean` ends what
-- is left, and `release` does so after the script let go of its references; it finds what it needs in
-- `state.keep`. `allow` lists the further errors that the site logs by its nature.
function hostile.site(name, site)
  site.make = site.make or hostile.bare
  site.clean = site.clean or function(state) hostile.closeView(state.view) end
  site.release = site.release or function(state) hostile.closeView(state.view) end
  t.case(name .. " survives callbacks that destroy, re-enter and raise", function()
    t.allowError(RAISED)
    for _, part in ipairs(site.allow or {}) do t.allowError(part) end
    for _, move in ipairs(MOVES) do
      local state = site.make()
      site.arm(state, callback(move, site, state))
      step(site.fire, state)
      t.frames(3)
      t.ok(state.calls > 0, "the callback ran, in the move that " .. move)
      if state.letGo then step(site.release, state) else step(site.clean, state) end
      t.frames(2)
    end
    survive()
  end)
end

return hostile
