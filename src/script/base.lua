-- The Lua side of the binding layer. It is embedded in the program and runs before any other script.
-- The host keeps the table that it returns.
local bindCallback = ...
local error, next, rawset, setmetatable, tostring, type = error, next, rawset, setmetatable, tostring, type
local concat, format = table.concat, string.format

local base = {}

Callback = { New = bindCallback }

-- Values ---------------------------------------------------------------------------------------------------------

-- Defines the global class `name`, whose values are tables of `fields`. `new` builds one from its metatable.
local function defineValue(name, fields, new)
  local meta = {}
  local f1, f2, f3, f4 = fields[1], fields[2], fields[3], fields[4]

  function meta.__eq(a, b)
    return a[f1] == b[f1] and a[f2] == b[f2] and (not f3 or a[f3] == b[f3]) and (not f4 or a[f4] == b[f4])
  end

  function meta.__tostring(value)
    local parts = {}
    for i = 1, #fields do parts[i] = tostring(value[fields[i]]) end
    return format("(%s)", concat(parts, ", "))
  end

  local function New(a, b, c, d) return setmetatable(new(a, b, c, d), meta) end
  base[name], _G[name] = meta, { New = New }
  return meta, New, fields
end

-- Field by field, with a number standing for all fields.
local function addArithmetic(meta, New, fields)
  local f1, f2, f3, f4 = fields[1], fields[2], fields[3], fields[4]
  local function part(value, field) return type(value) == "number" and value or value[field] end
  local function each(operate)
    return function(a, b)
      return New(operate(part(a, f1), part(b, f1)), operate(part(a, f2), part(b, f2)),
        f3 and operate(part(a, f3), part(b, f3)), f4 and operate(part(a, f4), part(b, f4)))
    end
  end
  meta.__add = each(function(a, b) return a + b end)
  meta.__sub = each(function(a, b) return a - b end)
  meta.__mul = each(function(a, b) return a * b end)
  meta.__div = each(function(a, b) return a / b end)
  meta.__unm = function(value) return 0 - value end
end

addArithmetic(defineValue("Vector2", { "x", "y" }, function(x, y)
  return { x = x or 0, y = y or 0 }
end))
addArithmetic(defineValue("Vector3", { "x", "y", "z" }, function(x, y, z)
  return { x = x or 0, y = y or 0, z = z or 0 }
end))
addArithmetic(defineValue("Vector4", { "x", "y", "z", "w" }, function(x, y, z, w)
  return { x = x or 0, y = y or 0, z = z or 0, w = w or 0 }
end))
addArithmetic(defineValue("Color", { "r", "g", "b", "a" }, function(r, g, b, a)
  return { r = r or 0, g = g or 0, b = b or 0, a = a or 1 }
end))
defineValue("Quaternion", { "x", "y", "z", "w" }, function(x, y, z, w)
  return { x = x or 0, y = y or 0, z = z or 0, w = w or 1 }
end)
defineValue("Rect", { "x", "y", "width", "height" }, function(x, y, width, height)
  return { x = x or 0, y = y or 0, width = width or 0, height = height or 0 }
end)

-- What `Items()` returns is a plain table that a `for` loop can also walk by itself.
base.Items = { __call = function(items, _, key) return next(items, key) end }

-- Classes --------------------------------------------------------------------------------------------------------

local function refuseWrite(className, key, getters)
  error(format("%s.%s %s", className, tostring(key), getters[key] and "is read-only" or "does not exist"), 3)
end

-- Class tables that the host fills only when a script first reaches into them, each with the address of its
-- class. Any read or write fills one through its metatable; a walk reads from it first, so that it lists the
-- whole class.
local unfilledClasses = {}
base.UnfilledClasses = unfilledClasses
local walk = pairs
function pairs(...)
  local t = ...
  if unfilledClasses[t] ~= nil then local _ = t[unfilledClasses] end
  return walk(...)
end

-- The host writes instances' properties itself, and refuses other writes through this.
base.RefuseWrite = refuseWrite

function base.InstanceMetatable(functions, getters, writeProperty)
  local meta = { __newindex = writeProperty }

  -- Without getters a read can only find a function, and a table finds it without a call of a Lua function.
  if next(getters) == nil then
    meta.__index = functions
  else
    function meta.__index(self, key)
      local member = functions[key]
      if member then return member end
      local get = getters[key]
      if get then return (get(self)) end
    end
  end

  local length = functions.__len
  if length then
    function meta.__len(self) return length(self) end
  end
  return meta
end

-- The class table is the table of functions itself; static variables go through this metatable of it.
function base.ClassMetatable(className, getters, setters)
  local meta = {}

  function meta.__index(_, key)
    local get = getters[key]
    if get then return (get()) end
  end

  function meta.__newindex(class, key, value)
    if setters[key] then
      setters[key](value)
    elseif getters[key] then
      refuseWrite(className, key, getters)
    else
      rawset(class, key, value)
    end
  end

  return meta
end

return base
