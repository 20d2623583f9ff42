-- Runs a test's top level outside the client, and returns what it declares as JSON.
local t = require "testing"

-- Stands for whatever the client would provide, so that a top level may name such things without using them.
local absent = {}
local function itself() return absent end
setmetatable(absent, {
  __index = itself, __newindex = itself, __call = itself, __concat = itself,
  __add = itself, __sub = itself, __mul = itself, __div = itself, __unm = itself,
})

local function encode(value)
  if rawequal(value, absent) then error("a fixture holds a value that only the client has, or an unknown global") end
  if type(value) == "string" then
    return '"' .. value:gsub('[%c"\\\127-\255]', function(byte) return ("\\u%04x"):format(byte:byte()) end) .. '"'
  end
  if type(value) == "number" then return ("%.17g"):format(value) end
  if type(value) ~= "table" then return tostring(value) end

  local parts = {}
  if #value > 0 or next(value) == nil then
    for i, item in ipairs(value) do parts[i] = encode(item) end
    return "[" .. table.concat(parts, ",") .. "]"
  end
  for key, item in pairs(value) do parts[#parts + 1] = encode(tostring(key)) .. ":" .. encode(item) end
  table.sort(parts)
  return "{" .. table.concat(parts, ",") .. "}"
end

return function(path)
  setmetatable(_G, { __index = itself })
  table.insert(package.loaders, function() return itself end)
  t.dataDir, t.root = "", ""
  dofile(path)
  return encode(t.declared)
end
