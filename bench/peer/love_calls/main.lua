-- What a call from Lua into LOVE costs: a setter of the graphics state and a method on an object, against
-- os.difftime(1, 2, i), a C function that does next to nothing. Prints the best of some rounds in seconds a call.
local ffi = require "ffi"

ffi.cdef [[
  typedef struct { long seconds, nanoseconds; } CallTime;
  int clock_gettime(int clock, CallTime* time);
]]
local MONOTONIC = 1
local now = ffi.new("CallTime")

local CALLS, ROUNDS = 200000, 5
local CASES = {
  { "difftime", "os.difftime(1, 2, i)" },
  { "setLineWidth", "love.graphics.setLineWidth(i)" },
  { "getWidth", "canvas:getWidth()" },
}

local function Seconds()
  ffi.C.clock_gettime(MONOTONIC, now)
  return tonumber(now.seconds) + tonumber(now.nanoseconds) * 1e-9
end

function love.load()
  local canvas = love.graphics.newCanvas(64, 64)
  local report = {}
  for _, case in ipairs(CASES) do
    local loop = assert(loadstring("local canvas = ... for i = 1, " .. CALLS .. " do " .. case[2] .. " end"))
    local best = math.huge
    for _ = 1, ROUNDS do
      local start = Seconds()
      loop(canvas)
      best = math.min(best, Seconds() - start)
    end
    report[#report + 1] = string.format("%s=%.12f", case[1], best / CALLS)
  end
  print("calls " .. table.concat(report, " "))
  love.event.quit()
end
