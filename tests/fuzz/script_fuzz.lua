-- The cases of script_fuzz: the first byte picks a decoder, and the rest is its input. A decoder may refuse its
-- input with an error; what it accepts must also hold together, and a fault is returned as text.

local descriptor = Framework.KFileHelper.ReadStreamingAssetFile("fuzz.pb")
assert(pb.load(descriptor), "the descriptor of the fuzz messages does not load")
local TYPES = { "fuzz.Everything", "fuzz.Item", "game.Welcome", "game.Unit", "game.Chat", "game.Hit" }

local json = cjson.new()
json.encode_number_precision(14)

-- `digits` compares numbers only as far as they were written out.
local function same(a, b, seen, digits)
  if a ~= a and b ~= b then return true end -- NaN
  if digits and type(a) == "number" and type(b) == "number" then
    return string.format("%." .. digits .. "g", a) == string.format("%." .. digits .. "g", b)
  end
  if type(a) ~= "table" or type(b) ~= "table" then return a == b end
  seen = seen or {}
  if seen[a] == b then return true end
  seen[a] = b
  for key, value in pairs(a) do
    if not same(value, b[key], seen, digits) then return false end
  end
  for key in pairs(b) do
    if a[key] == nil then return false end
  end
  return true
end

-- Reads the bytes of a case front to back; past the end it gives zeros and empty texts.
local function reader(bytes)
  local at = 1
  local self = {}
  function self.byte()
    local value = bytes:byte(at) or 0
    at = at + 1
    return value
  end
  function self.piece()
    local size = self.byte() % 16
    local piece = bytes:sub(at, at + size - 1)
    at = at + size
    return piece
  end
  function self.rest() return bytes:sub(at) end
  return self
end

local function decodeMessage(input)
  local type = TYPES[input.byte() % #TYPES + 1]
  local ok, value = pcall(pb.decode, type, input.rest())
  if not ok then return "" end
  local encoded, bytes = pcall(pb.encode, type, value)
  if encoded and not same(pb.decode(type, bytes), value) then
    return "pb: a decoded " .. type .. " does not decode to itself once encoded"
  end
  return ""
end

local function loadDescriptor(input)
  pcall(pb.load, input.rest())
  -- What was loaded before must still decode.
  local ok, unit = pcall(pb.decode, "game.Unit", pb.encode("game.Unit", { id = 7, name = "slime" }))
  if not ok or unit.id ~= 7 or unit.name ~= "slime" then return "pb: a bad descriptor broke one already loaded" end
  return ""
end

local function unpackStruct(input)
  local format = input.piece()
  local at = input.byte() % 8 + 1
  local data = input.rest()
  local results = { pcall(struct.unpack, format, data, at) }
  if not results[1] then return "" end
  local next = results[#results]
  if type(next) ~= "number" or next < at or next > #data + 1 then
    return "struct: unpack ended at " .. tostring(next) .. " of " .. #data .. " bytes"
  end
  pcall(struct.size, format)
  return ""
end

local function decodeJson(input)
  local ok, value = pcall(json.decode, input.rest())
  if not ok then return "" end
  local encoded, text = pcall(json.encode, value)
  if encoded and not same(json.decode(text), value, nil, 14) then return "cjson: a decoded value does not survive encoding" end
  return ""
end

-- A pattern built from the bytes: each byte picks a constructor, and its operands follow.
local function pattern(input, depth)
  local choice = input.byte() % (depth > 6 and 4 or 18)
  local function sub() return pattern(input, depth + 1) end
  if choice == 0 then return lpeg.P(input.piece()) end
  if choice == 1 then return lpeg.P(input.byte() % 8 - 2) end
  if choice == 2 then return lpeg.S(input.piece()) end
  if choice == 3 then
    local range = input.piece()
    return #range >= 2 and lpeg.R(range:sub(1, 2)) or lpeg.P(true)
  end
  if choice == 4 then return sub() * sub() end
  if choice == 5 then return sub() + sub() end
  if choice == 6 then return sub() ^ (input.byte() % 5 - 2) end
  if choice == 7 then return -sub() end
  if choice == 8 then return #sub() end
  if choice == 9 then return lpeg.V(input.byte() % 3 + 1) end
  if choice == 10 then
    local rules = {}
    for i = 1, input.byte() % 3 + 1 do rules[i] = sub() end
    return lpeg.P(rules)
  end
  if choice == 11 then return lpeg.C(sub()) end
  if choice == 12 then return lpeg.Ct(sub()) end
  if choice == 13 then return lpeg.Cs(sub()) end
  if choice == 14 then return sub() / input.piece() end
  if choice == 15 then return lpeg.Cmt(sub(), function(_, position) return position end) end
  if choice == 16 then return lpeg.Cg(sub(), input.piece()) * lpeg.Cb(input.piece()) end
  return lpeg.B(lpeg.P(input.byte() % 3))
end

local function matchGrammar(input)
  local ok, built = pcall(pattern, input, 0)
  if ok then pcall(lpeg.match, built, input.rest(), input.byte() % 4 + 1) end
  return ""
end

local CASES = { decodeMessage, loadDescriptor, unpackStruct, decodeJson, matchGrammar }

function FuzzCase(bytes)
  local input = reader(bytes)
  return CASES[input.byte() % #CASES + 1](input)
end
