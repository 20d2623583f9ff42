local t = require "testing"

t.case("each module is a global and answers require", function()
  for _, name in ipairs{ "pb", "struct", "lpeg", "cjson" } do t.ok(_G[name] and require(name) == _G[name]) end
  t.deep(cjson.decode(cjson.encode{ list = { 1, "你" } }), { list = { 1, "你" } })
  t.equal(lpeg.C(lpeg.R"09" ^ 1):match("42a"), "42")
end)

t.case("records go there and back", function()
  local rows = {
    { ">hI3<H", "\xFF\xFE\1\2\3\1\2", -2, 0x010203, 0x0201 },
    { "bBi", "\x80\xFF\xFF\xFF\xFF\xFF", -128, 255, -1 },
    { ">lL", ("\xFF"):rep(7) .. "\xFE\x80" .. ("\0"):rep(7), -2, 2 ^ 63 },
    { "<i10", "\xFE" .. ("\xFF"):rep(9), -2 },
    { ">f<d", "\x3F\xC0\0\0\0\0\0\0\0\0\0\xC0", 1.5, -2 },
    { "!4 b d x h", "\1\0\0\0" .. ("\0"):rep(10) .. "\2\0", 1, 0, 2 },
    { "sc2c", "ab\0c\0e", "ab", "c\0", "e" },
  }
  for _, row in ipairs(rows) do
    local format, bytes, values = row[1], row[2], { unpack(row, 3) }
    t.equal(struct.pack(format, unpack(values)), bytes, format)
    values[#values + 1] = #bytes + 1
    t.deep({ struct.unpack(format, bytes) }, values)
  end
  t.deep({ struct.unpack("Bc0", "--" .. struct.pack("Bc0", 3, "abc") .. "--", 3) }, { "abc", 7 })
  t.equal(struct.size("!bdT c3"), 27)
end)

t.case("bad formats and data are errors", function()
  t.raises("invalid format option 'y'", struct.pack, "y", 1)
  t.raises("out of the limits", struct.pack, "i99999999999999999999", 1)
  t.raises("power of 2", struct.size, "!3")
  t.raises("no fixed size", struct.size, "s")
  t.raises("number expected", struct.pack, "ii", 1)
  t.raises("string too short", struct.pack, "c3", "ab")
  t.raises("too short", struct.unpack, "i", "abc")
  t.raises("too short", struct.unpack, "b", "abc", 1e30)
  t.raises("too short", struct.unpack, "Bc0", "\9abc")
  t.raises("1 or greater", struct.unpack, "b", "abc", 0)
  t.raises("previous size", struct.unpack, "c0", "abc", 1)
  t.raises("unfinished string", struct.unpack, "s", "abc")
end)
