local t = require "testing"

t.case("a routine starts inside the call and waits for frames or seconds", function()
  local start, seen = Clock.frame, {}
  local function note() seen[#seen + 1] = Clock.frame - start end
  GameApp.CreateTasklet(function()
    note()
    Tasklet.WaitFrames(3)
    note()
    pcall(Tasklet.Wait, 0.49)
    note()
    coroutine.yield()
    note()
  end)
  t.deep(seen, { 0 })
  collectgarbage()
  t.frames(40)
  t.deep(seen, { 0, 3, 33, 34 })
end)

t.case("a routine can be stopped, also by itself", function()
  local steps, own = 0, nil
  local function count(afterStep)
    while true do
      Tasklet.WaitFrames(1)
      steps = steps + 1
      if afterStep then afterStep() end
    end
  end
  GameApp.DestoryTasklet(GameApp.CreateTasklet(count))
  own = GameApp.CreateTasklet(function() count(function() GameApp.DestoryTasklet(own) end) end)
  t.frames(5)
  t.equal(steps, 1)
  GameApp.DestoryTasklet(own)
  t.logs("stop tasklet : ", GameApp.DestoryTasklet, nil)
end)

t.case("an error ends only its own routine", function()
  t.logs("routine failed", GameApp.CreateTasklet, function() error("routine failed") end)
  t.logs("not a text", GameApp.CreateTasklet, function() error({}) end)
  local function endless() GameApp.CreateTasklet(endless) end
  t.logs("nested too deeply", endless)
  t.raises("needs a function", GameApp.CreateTasklet, 7)
  t.raises("Tasklet waits work only", coroutine.wrap(function() Tasklet.Wait(1) end))

  -- The routine's coroutine is a Lua value, so a script can run it to its end behind the host's back.
  local stolen
  GameApp.CreateTasklet(function()
    stolen = coroutine.running()
    Tasklet.WaitFrames(1)
  end)
  coroutine.resume(stolen)
  t.frames(2)
end)

t.case("a callback that a host function makes runs on the coroutine that called it", function()
  local helper = Framework.KFileHelper
  local seen = {}
  -- Hot loops around the calls, so that compiled code leaves its traces just after them.
  local function work(depth)
    local sum = 0
    for i = 1, 100 do
      helper.WaitWritingFiles(function()
        seen[#seen + 1] = coroutine.running() or "the main thread"
        if depth < 3 and i % 50 == 0 then coroutine.wrap(work)(depth + 1) end
      end)
      for j = 1, 100 do sum = sum + (j % 7 == 0 and j or -1) end
    end
    return sum
  end
  local routines = {}
  for i = 1, 4 do
    routines[i] = coroutine.create(work)
    t.deep({ coroutine.resume(routines[i], 0) }, { true, 64900 })
    t.frames(1)
  end
  local outside = 0
  for _, thread in ipairs(seen) do outside = outside + (type(thread) == "thread" and 0 or 1) end
  t.deep({ #seen, outside }, { 4 * 100 * 15, 0 })
end)

t.case("a byte buffer holds any bytes", function()
  local buffer = ByteBuffer.New("a\0b")
  t.deep({ #buffer, buffer:Get(), #ByteBuffer.New() }, { 3, "a\0b", 0 })
  buffer:Set("\255")
  t.deep({ #buffer, buffer:Get() }, { 1, "\255" })
end)

t.case("print reaches the log", function()
  print("one", 2, nil, setmetatable({}, { __tostring = function() return "{0}" end }))
  t.contains(t.log(), "one\t2\tnil\t{0}\n")
end)

t.case("nothing that a script reaches shows an address of the host", function()
  -- Host values of each kind that the registry files, held so that its weak tables keep them.
  local held = { ByteBuffer.New("a"), ByteBuffer.New("b"), Clock }
  local seen, visited, shown = 0, {}, {}
  local function expect(holds, where)
    if not holds then shown[#shown + 1] = where end
  end
  local function check(where, value)
    local kind = type(value)
    if kind == "number" then
      -- Small whole numbers, such as references or the places of arguments, say nothing of the host's memory.
      expect(value % 1 ~= 0 or math.abs(value) < 2 ^ 32 or math.abs(value) == math.huge, where)
      return
    end
    if (kind ~= "table" and kind ~= "function" and kind ~= "userdata") or visited[value] then return end
    visited[value] = true
    seen = seen + 1
    -- A full userdata has an environment; a light one, a bare address, has none. The JSON null is the one
    -- light userdata allowed, at address zero.
    expect(kind ~= "userdata" or debug.getfenv(value) ~= nil or value == require("cjson").null, where)
    if kind == "table" then
      -- A walk fills a class table that nothing has reached into yet.
      for key, member in pairs(value) do
        check(where .. " key", key)
        check(where .. "." .. tostring(key), member)
      end
    elseif kind == "function" then
      local isHost = debug.getinfo(value, "S").what == "C"
      for i = 1, math.huge do
        local name, upvalue = debug.getupvalue(value, i)
        if name == nil then break end
        -- Nor do the host's own functions keep any number but such small ones.
        expect(not isHost or type(upvalue) ~= "number" or math.abs(upvalue) < 2 ^ 16, where)
        check(where .. " upvalue " .. i, upvalue)
      end
    end
    check(where .. " environment", debug.getfenv(value))
    check(where .. " metatable", debug.getmetatable(value))
  end
  check("registry", debug.getregistry())
  check("_G", _G)
  check("loaders", package.loaders)
  check("string metatable", debug.getmetatable(""))
  t.deep(shown, {})
  t.ok(seen > 1000, seen)
  t.ok(#held == 3)
end)
