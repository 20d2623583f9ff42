-- Waiting, playing the player, and looking at the screen and the server.
local t = require "testing.state"

local WAIT_LIMIT = 30 -- seconds of the wall clock
local UNHURRIED_AFTER = 20 -- frames

function t.frames(count)
  if count ~= 0 then Tasklet.WaitFrames(count or 1) end
end

-- The longest processor time of that many frames, in seconds, stopping at the first that takes more than
-- `limit`, if one is given.
function t.longestFrame(frames, limit)
  local longest = 0
  for _ = 1, frames do
    local started = os.clock()
    t.frames(1)
    longest = math.max(longest, os.clock() - started)
    if limit and longest > limit then break end
  end
  return longest
end

function t.seconds(seconds)
  Tasklet.Wait(seconds)
end

function t.wait(condition, what)
  local deadline = os.time() + WAIT_LIMIT
  for frame = 1, math.huge do
    local value = condition()
    if value then return value end
    if os.time() > deadline then t.fail("waited in vain for " .. (what or "the condition")) end
    -- What takes this long is up to another thread or process. Game time should not run away from it.
    if frame > UNHURRIED_AFTER then t.ask("pause") end
    t.frames(1)
  end
end

-- The client takes one line a frame, and a key comes up a frame after it went down.
function t.input(...)
  for _, line in ipairs({ ... }) do Input(line) end
  t.frames(select("#", ...) + 1)
end

local function at(verb, x, y)
  return ("%s %.2f %.2f"):format(verb, x, y)
end

function t.click(x, y)
  t.input(at("down", x, y), at("up", x, y))
end

function t.drag(fromX, fromY, toX, toY, steps)
  steps = steps or 5
  local lines = { at("down", fromX, fromY) }
  for step = 1, steps do
    lines[#lines + 1] = at("move", fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps)
  end
  lines[#lines + 1] = at("up", toX, toY)
  t.input(unpack(lines))
end

function t.key(name)
  t.input("key " .. name)
end

function t.text(text)
  t.input("text " .. text)
end

-- What the client has played since the call: raw stereo floats, as the headless mix makes them.
local SOUND_RATE = 44100
local Sound = {}
Sound.__index = Sound

local function soundBytes()
  local file = io.open(t.root .. "sound.raw", "rb")
  if not file then return "" end
  local bytes = file:read("*a")
  file:close()
  return bytes
end

function t.sound()
  return setmetatable({ start = #soundBytes() }, Sound)
end

function Sound:seconds()
  return (#soundBytes() - self.start) / 8 / SOUND_RATE
end

-- The loudest sample between two times after the mark, in seconds; to the end without the second.
function Sound:peak(from, to)
  local bytes = soundBytes()
  local first = self.start + math.floor((from or 0) * SOUND_RATE) * 8
  local last = to and math.min(#bytes, self.start + math.floor(to * SOUND_RATE) * 8) or #bytes
  local peak = 0
  for at = first + 1, last - 3, 4 do
    peak = math.max(peak, math.abs((struct.unpack("<f", bytes, at))))
  end
  return peak
end

local Screenshot = {}
Screenshot.__index = Screenshot

function Screenshot:pixel(x, y)
  x, y = math.floor(x), math.floor(y)
  t.ok(x >= 0 and x < self.width and y >= 0 and y < self.height, "the pixel lies in the picture")
  local start = 3 * (y * self.width + x)
  return self.pixels:byte(start + 1, start + 3)
end

function Screenshot:expect(x, y, color, tolerance)
  local wanted = {}
  for i = 1, 3 do wanted[i] = tonumber(color:sub(2 * i - 1, 2 * i), 16) end
  t.near({ self:pixel(x, y) }, wanted, tolerance or 3, ("pixel %d, %d"):format(x, y))
end

-- Of the next frame.
function t.screenshot(name)
  local path = t.root .. (name or "screen") .. ".png"
  t.input("screenshot " .. path)
  local shot = t.ask("picture", path)
  local file = assert(io.open(path .. ".rgb", "rb"))
  shot.path, shot.pixels = path, file:read("*a")
  file:close()
  os.remove(path .. ".rgb")
  return setmetatable(shot, Screenshot)
end

function t.url(path)
  return (t.server or "") .. path:gsub("^/", "")
end

function t.requests(path)
  return t.ask("requests", path)
end

-- Lets the server's stalled answers go on.
function t.release()
  t.ask("release")
end
