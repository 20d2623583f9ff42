-- The crowd scene, as both programs play it: where each unit stands in each frame, which pose it shows, and the
-- clocks that time the steady frames. `crowd_run.lua`, written beside it for each run, says how many units and
-- frames.
local ffi = require "ffi"

local Crowd = require "crowd_run"

Crowd.SCREEN_WIDTH, Crowd.SCREEN_HEIGHT = 1280, 720
Crowd.PART_SIZE = 32
Crowd.POSES = 8
-- Each part's offset from the unit's feet, in screen pixels (y down), back to front.
Crowd.PARTS = { { -12, -20 }, { 0, 0 }, { 12, -20 } }

-- Whole pixels, so that both programs sample the sheet at its texel centres. The feet stay far enough inside
-- for every part to be whole on screen.
function Crowd.Place(unit, frame)
  local margin = Crowd.PART_SIZE
  local x = (unit * 373 + frame) % (Crowd.SCREEN_WIDTH - 2 * margin) + margin
  local y = (unit * 211 + frame) % (Crowd.SCREEN_HEIGHT - 2 * margin) + 2 * margin
  return x, y
end

-- The pose shown in a frame, one step of the eight a frame: Lantern runs at a fixed step of 1/25 s, longer than
-- its animation's step of 1/30 s, and LOVE counts frames alike. In Lantern the sheet arrives in the frame after the
-- parts ask for it, at the first update, and the animation starts when it is there.
function Crowd.Pose(frame)
  return (frame - 2) % Crowd.POSES
end

ffi.cdef [[
  typedef struct { long seconds, nanoseconds; } CrowdTime;
  int clock_gettime(int clock, CrowdTime* time);
]]
local MONOTONIC, PROCESS_CPU, THREAD_CPU = 1, 2, 3
local now = ffi.new("CrowdTime")

local function Seconds(clock)
  ffi.C.clock_gettime(clock, now)
  return tonumber(now.seconds) + tonumber(now.nanoseconds) * 1e-9
end

-- Call at the start of each frame's update with the frame's number, counted from 1. Frames `first` to `last - 1`
-- are timed; returns true from frame `last` on, when the scene should hold still.
local startWall, startCpu, startProcess
function Crowd.Tick(frame)
  if frame == Crowd.first then
    startWall, startCpu, startProcess = Seconds(MONOTONIC), Seconds(THREAD_CPU), Seconds(PROCESS_CPU)
  elseif frame == Crowd.last then
    local frames = Crowd.last - Crowd.first
    print(string.format("crowd units=%d frames=%d wall=%.9f cpu=%.9f process=%.9f", Crowd.units, frames,
      (Seconds(MONOTONIC) - startWall) / frames, (Seconds(THREAD_CPU) - startCpu) / frames,
      (Seconds(PROCESS_CPU) - startProcess) / frames))
  end
  return frame >= Crowd.last
end

return Crowd
