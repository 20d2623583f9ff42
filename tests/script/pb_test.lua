local t = require "testing"

-- Just enough of the wire format to write descriptors by hand.
local function varint(n) return n < 128 and string.char(n) or string.char(n % 128 + 128) .. varint(math.floor(n / 128)) end
local function number(tag, n) return varint(tag * 8) .. varint(n) end
local function bytes(tag, ...)
  local body = table.concat{ ... }
  return varint(tag * 8 + 2) .. varint(#body) .. body
end

local TYPES = { double = 1, int64 = 3, uint64 = 4, int32 = 5, bool = 8, string = 9, bytes = 12 }
local REQUIRED, REPEATED = 2, 3
local function field(name, tag, type, label)
  return bytes(2, bytes(1, name), number(3, tag), number(4, label or 1), TYPES[type] and number(5, TYPES[type]) or bytes(6, type))
end
local function map(name, key, value)
  return bytes(3, bytes(1, name), field("key", 1, key), field("value", 2, value), bytes(7, number(7, 1)))
end
local function message(name, ...) return bytes(4, bytes(1, name), ...) end
local function file(name, syntax, ...) return bytes(1, bytes(1, name), bytes(2, "game"), bytes(12, syntax), ...) end

local ITEM = file("item.proto", "proto2", message("Item", field("id", 1, "int32", REQUIRED), field("note", 2, "string")))
local ROLE = file("role.proto", "proto3", bytes(3, "item.proto"),
  bytes(5, bytes(1, "Job"), bytes(2, bytes(1, "NONE"), number(2, 0)), bytes(2, bytes(1, "MAGE"), number(2, 2))),
  message("Role", field("level", 1, "int32"), field("name", 2, "string"), field("id", 3, "uint64"),
    field("debts", 4, "int64", REPEATED), field("job", 5, ".game.Job"), field("online", 6, "bool"),
    field("speed", 7, "double"), field("icon", 8, "bytes"), field("master", 9, ".game.Role"),
    field("bag", 10, ".game.Role.BagEntry", REPEATED), map("BagEntry", "string", ".game.Item")))

local function roundTrip(role) return pb.decode("game.Role", pb.encode("game.Role", role)) end

t.case("descriptors load in any order, and more than once", function()
  t.raises("item.proto", pb.load, ROLE)
  t.raises("not a valid", pb.load, "\xFF")
  t.ok(pb.load(ROLE .. ITEM))
  t.ok(pb.load(ITEM))
  t.equal(pb.encode(".game.Role", { level = 150, name = "a", extra = print }), "\8\x96\1\18\1a")
end)

t.case("every kind of field goes there and back", function()
  local role = { level = -3, name = "剑客", id = "18446744073709551615", debts = { -1, 2 ^ 53, "-9007199254740993" },
    job = 2, online = true, speed = 0.1, icon = "\0\xFF", bag = { hand = { id = 1, note = "" }, back = { id = 2 } } }
  t.deep(roundTrip(role), role)
  t.deep(roundTrip{ master = role }.master, role)
  t.deep(roundTrip{ job = "MAGE", id = "7", bag = { { id = 4 } } },
    { level = 0, name = "", id = 7, debts = {}, job = 2, online = false, speed = 0, icon = "", bag = { ["1"] = { id = 4 } } })
end)

t.case("a value that does not fit is an error that names its field", function()
  local wrong = { { level = 2 ^ 31 }, { level = 0 / 0 }, { level = {} }, { id = -1 }, { id = "1x" }, { debts = 1 },
    { job = "COOK" }, { online = 1 }, { name = "\xFF" }, { master = "me" } }
  for _, role in ipairs(wrong) do t.raises("game.Role." .. next(role), pb.encode, "game.Role", role) end
  t.raises("required fields", pb.encode, "game.Item", {})
  t.raises("does not exist", pb.encode, "game.Pet", {})
  local loop = {}
  loop.master = loop
  t.raises("nested too deeply", pb.encode, "game.Role", loop)
end)

t.case("bad bytes are an error", function()
  local deep = ""
  for _ = 1, 200 do deep = bytes(9, deep) end
  for _, data in ipairs{ "\8", "\18\9a", "\18\1\xFF", deep } do t.raises("not a valid game.Role", pb.decode, "game.Role", data) end
  t.raises("required fields", pb.decode, "game.Item", "")
end)

t.case("random and mangled bytes decode or raise, and never take the client down", function()
  math.randomseed(5102)
  local whole = pb.encode("game.Role", { level = 9, name = "x", debts = { 1, 2 }, bag = { a = { id = 1 } },
    master = { icon = "\0\1", job = 2 } })
  local decoded, raised = 0, 0
  for round = 1, 3000 do
    local bytes = {}
    if round % 2 == 0 then
      for i = 1, math.random(0, 64) do bytes[i] = string.char(math.random(0, 255)) end
    else
      for i = 1, #whole do bytes[i] = whole:sub(i, i) end
      for _ = 1, math.random(1, 4) do bytes[math.random(1, #bytes)] = string.char(math.random(0, 255)) end
      for _ = 1, math.random(0, 8) do table.remove(bytes) end
    end
    local ok, result = pcall(pb.decode, "game.Role", table.concat(bytes))
    if ok then
      t.equal(type(result), "table")
      decoded = decoded + 1
    else
      t.contains(result, "not a valid game.Role")
      raised = raised + 1
    end
  end
  t.ok(decoded > 20 and raised > 1000, decoded .. " decoded, " .. raised .. " raised")
end)
