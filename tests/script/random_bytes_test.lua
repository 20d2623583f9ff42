local t = require "testing"

-- Seeded, so that a failure repeats.
local function randomBytes(count)
  local bytes = {}
  for i = 1, count do bytes[i] = string.char(math.random(0, 255)) end
  return table.concat(bytes)
end

t.case("struct reads random bytes with random formats, or raises", function()
  math.randomseed(5103)
  local letters = { "<", ">", "!", "!2", "b", "B", "h", "H", "i", "I", "i3", "I16", "l", "L", "T", "f", "d", "x", "s",
    "c", "c4", "c0", "c99999", "i0", "i17", "!9", "q", " " }
  local read, raised = 0, 0
  for _ = 1, 3000 do
    local format = {}
    for i = 1, math.random(1, 6) do format[i] = letters[math.random(#letters)] end
    format = table.concat(format)
    local ok, result = pcall(struct.unpack, format, randomBytes(math.random(0, 24)), math.random(-2, 30))
    if ok then read = read + 1 else raised = raised + 1 t.equal(type(result), "string", format) end
    pcall(struct.size, format)
  end
  t.ok(read > 100 and raised > 100, read .. " read, " .. raised .. " raised")
end)

t.case("cjson decodes random and hostile texts, or raises", function()
  math.randomseed(5104)
  local hostile = { ("["):rep(100000), ('{"a":'):rep(100000), ("[1,"):rep(50000), "1e999999", "-1e400",
    "123456789012345678901234567890123456789", '"\\ud800"', '"\\u00"', '{"a" 1}', "", "\0", "nul", "[1,]" }
  local fragments = { "{", "}", "[", "]", '"', ":", ",", "1", "-", "e", ".", "\\", "u", "true", "null", " ", "\255" }
  for _ = 1, 2000 do
    local text = {}
    for i = 1, math.random(1, 30) do text[i] = fragments[math.random(#fragments)] end
    hostile[#hostile + 1] = table.concat(text)
    hostile[#hostile + 1] = randomBytes(math.random(1, 40))
  end
  local decoded = 0
  for _, text in ipairs(hostile) do
    local ok, result = pcall(cjson.decode, text)
    if ok then decoded = decoded + 1 else t.equal(type(result), "string") end
  end
  t.ok(decoded > 10, decoded .. " decoded")
  t.raises("too many nested", cjson.decode, ("["):rep(100000))
end)
