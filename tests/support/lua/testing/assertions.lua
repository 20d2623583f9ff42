local t = require "testing.state"

local function show(value, depth)
  if type(value) == "string" then return ("%q"):format(value) end
  if type(value) ~= "table" or (depth or 0) > 4 then return tostring(value) end
  local parts = {}
  for key, item in pairs(value) do
    local inSequence = type(key) == "number" and key >= 1 and key <= #value
    parts[#parts + 1] = (inSequence and "" or tostring(key) .. " = ") .. show(item, (depth or 0) + 1)
  end
  return "{" .. table.concat(parts, ", ") .. "}"
end

function t.fail(message, note)
  error(note and tostring(note) .. ": " .. message or message, 0)
end

local function mismatch(actual, expected, note)
  t.fail(("expected %s, got %s"):format(show(expected), show(actual)), note)
end

function t.ok(value, note)
  if not value then mismatch(value, true, note) end
  return value
end

function t.equal(actual, expected, note)
  if actual ~= expected then mismatch(actual, expected, note) end
end

local function sameContent(left, right)
  if type(left) ~= "table" or type(right) ~= "table" then return left == right end
  for key, item in pairs(left) do
    if not sameContent(item, right[key]) then return false end
  end
  for key in pairs(right) do
    if left[key] == nil then return false end
  end
  return true
end

function t.deep(actual, expected, note)
  if not sameContent(actual, expected) then mismatch(actual, expected, note) end
end

local function field(value, name)
  local found, item = pcall(function() return value[name] end)
  return found and item or nil
end

-- The numbers of a number, list, vector, colour or rectangle.
local function components(value)
  if type(value) ~= "table" and type(value) ~= "userdata" and type(value) ~= "cdata" then return { value } end
  local names = field(value, "r") and { "r", "g", "b", "a" }
    or field(value, "width") and { "x", "y", "width", "height" }
    or field(value, "x") and { "x", "y", "z", "w" }
  if not names then return value end
  local numbers = {}
  for i, name in ipairs(names) do numbers[i] = field(value, name) end
  return numbers
end

-- Compares as many numbers as `expected` has.
function t.near(actual, expected, tolerance, note)
  if type(tolerance) == "string" then tolerance, note = nil, tolerance end
  local got, wanted = components(actual), components(expected)
  for i, number in ipairs(wanted) do
    if not (type(got[i]) == "number" and (got[i] == number or math.abs(got[i] - number) <= (tolerance or 1e-3))) then
      mismatch(got, wanted, note)
    end
  end
end

function t.contains(text, part, note)
  if not (type(text) == "string" and text:find(part, 1, true)) then
    t.fail(("expected %s in %s"):format(show(part), show(text)), note)
  end
end

function t.raises(part, action, ...)
  local succeeded, message = pcall(action, ...)
  if succeeded then t.fail("expected an error with " .. show(part)) end
  t.contains(tostring(message), part, "wrong error")
  return message
end
