-- The cases of calls_fuzz: sequences of calls to every function of every exported class and module, with
-- arguments that the bytes choose among junk, the client's own objects that earlier calls returned, callbacks
-- that call back into the host, and routines, all into one state that lives for the whole run.

-- What is never called, since it ends or restarts the client, or reaches outside it by design.
local SKIPPED = {
  ["GameApp.Reset"] = true, ["GameApp.InitManagers"] = true, ["SDKManager.RestartGame"] = true,
  ["VornSDKAndroid.RestartGame"] = true, ["SDKManager.CheckRuntimeProcessList"] = true, ["ToolUtils.OpenUrl"] = true,
  -- These take any path of the machine; the cases below call them with names inside the data directory.
  ["Framework.KFileHelper.DeleteDir"] = true, ["Framework.KFileHelper.DeleteFile"] = true,
  ["Framework.KFileHelper.DirectWriteFile"] = true, ["Framework.KFileHelper.WriteFile"] = true,
  ["Framework.KFileHelper.CopyStreamingAssetFile"] = true,
}
local NOT_CLASSES = {
  _G = true, string = true, table = true, math = true, io = true, os = true, coroutine = true, debug = true,
  package = true, bit = true, jit = true, ffi = true,
}
local MODULES = { "pb", "struct", "cjson", "lpeg" }

local function isHostFunction(value)
  return type(value) == "function" and debug.getinfo(value, "S").what == "C"
end

-- Every host function, by its full name, in a fixed order so that the same bytes make the same calls.
local functions = {}
do
  local seen = {}
  local function visit(name, class, depth)
    if seen[class] or depth > 3 then return end
    seen[class] = true
    for key, value in pairs(class) do
      if type(key) == "string" then
        local full = name .. "." .. key
        if isHostFunction(value) and not SKIPPED[full] then
          functions[#functions + 1] = { name = full, fn = value }
        elseif type(value) == "table" and key:match("^%u") then
          visit(full, value, depth + 1)
        end
      end
    end
  end
  for name, value in pairs(_G) do
    if type(name) == "string" and type(value) == "table" and not NOT_CLASSES[name] and name:match("^%u") then
      visit(name, value, 1)
    end
  end
  for _, name in ipairs(MODULES) do
    if type(_G[name]) == "table" then visit(name, _G[name], 1) end
  end
  table.sort(functions, function(a, b) return a.name < b.name end)
end

local files = Framework.KFileHelper
-- Names as a script might build them below the data directory, and two that would leave it.
local NAMES = { "a.txt", "notes/b.txt", "notes", "", "lua.pk", "cfg.txt", "temp/c.txt", "notes/", "../victim.txt",
  "../package/victim.txt" }

local deep = {}
do
  local node = deep
  for _ = 1, 300 do
    node.next = {}
    node = node.next
  end
end
local selfish = {}
selfish[1], selfish.x, selfish.__index = selfish, selfish, selfish
setmetatable(selfish, selfish)
local trap = setmetatable({}, {
  __index = function() error("a field was read") end,
  __newindex = function() error("a field was written") end,
  __len = function() error("the length was read") end,
  __tostring = function() error("cannot be shown") end,
})

local JUNK = {
  0, -1, 0.5, 0 / 0, math.huge, -math.huge, 2 ^ 31, -2 ^ 63, 2 ^ 53 + 1, 1e-300, 7,
  "", "x", "-1", "nan", "Panel", "../victim.txt", string.rep("\255%s{0}/..", 200),
  "\228\189\0\192\175\237\160\128\128[#a]<b>\239\191\191", "{\"a\": [1, 2]}",
  {}, { 1, 2, { 3 } }, { x = 0 / 0, y = math.huge }, deep, selfish, trap,
  true, false, cjson.null,
}

local results = {} -- what calls returned: the client's own objects among them
local depth = 0
local call

-- A value for one argument: the byte chooses junk, an earlier result, a callback or a routine.
local function argument(input)
  local choice = input.byte()
  if choice < 128 then return JUNK[choice % #JUNK + 1] end
  if choice < 192 then return results[choice % 64 + 1] end
  if choice < 224 then
    -- A callback that calls back into the host, raises, yields or collects.
    local move = choice % 4
    local saved = input.fork()
    return function(...)
      if move == 0 and depth < 3 then call(saved) end
      if move == 1 then error("junk callback") end
      if move == 2 then pcall(coroutine.yield, ...) end
      if move == 3 then collectgarbage() end
      return ...
    end
  end
  if choice < 240 then return coroutine.create(function(...) coroutine.yield(...) end) end
  return nil
end

-- One call of one function. Some run inside a routine, so that callbacks may yield across the host.
call = function(input)
  local entry = functions[input.short() % #functions + 1]
  local count = input.byte() % 6
  local arguments = {}
  for i = 1, count do arguments[i] = argument(input) end
  depth = depth + 1
  local outcome
  if input.byte() % 4 == 0 then
    local routine = coroutine.create(entry.fn)
    outcome = { coroutine.resume(routine, unpack(arguments, 1, count)) }
  else
    outcome = { pcall(entry.fn, unpack(arguments, 1, count)) }
  end
  depth = depth - 1
  if outcome[1] then
    for i = 2, math.min(#outcome, 4) do
      local value = outcome[i]
      if type(value) == "userdata" or type(value) == "table" or type(value) == "function" then
        results[#results % 64 + 1] = value
      end
    end
  end
end

local function fileCall(input)
  local name = files.persistentDataPath .. NAMES[input.byte() % #NAMES + 1]
  local choice = input.byte() % 4
  if choice == 0 then pcall(files.WriteFile, name, "written by a case") end
  if choice == 1 then pcall(files.DeleteFile, name) end
  if choice == 2 then pcall(files.DeleteDir, name) end
  if choice == 3 then pcall(files.DirectWriteFile, name, "written by a case") end
end

local function reader(bytes, at)
  local self = {}
  function self.byte()
    local value = bytes:byte(at) or 0
    at = at + 1
    return value
  end
  function self.short() return self.byte() + self.byte() * 256 end
  function self.done() return at > #bytes end
  -- A reader of its own from here on, for a callback that runs later.
  function self.fork() return reader(bytes, at) end
  return self
end

function FuzzCase(bytes)
  local input = reader(bytes, 1)
  for _ = 1, 16 do
    if input.done() then break end
    if input.byte() == 255 then fileCall(input) else call(input) end
  end
  return ""
end
