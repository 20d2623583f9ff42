local t = require "testing"

t.case("patterns that could not be built safely are refused, and the others still match", function()
  local selfish, twice = {}, {}
  selfish[1] = selfish
  twice[1], twice[2] = twice, twice
  for _, build in ipairs {
    function() return lpeg.P(2 ^ 31) end,
    function() return lpeg.B(-2 ^ 31) end,
    function() return lpeg.P "a" ^ 2 ^ 31 end,
    function() return lpeg.P(1) + 2 ^ 40 end,
    function() return lpeg.match({ "r", r = 2 ^ 31 }, "x") end,
    function() return lpeg.P(selfish) end,
    function() return lpeg.P(twice) end,
    function() return lpeg.P(("a"):rep(4096)) ^ 65536 end,
    function() return lpeg.ptree(0 / 0) end,
  } do
    t.raises("lpeg: ", build)
  end
  t.equal(lpeg.match(lpeg.P "ab" ^ 2 * lpeg.P(3) * lpeg.B "c", "ababxyc"), 8)
  t.equal(lpeg.match(lpeg.P { "r", r = lpeg.P "x" * lpeg.V "r" + 1 }, "xxa"), 4)
  t.equal(lpeg.match(-lpeg.P(1000) * lpeg.Cc(2 ^ 40), "short"), 2 ^ 40)

  -- Left-recursive only through a nested grammar, which would recurse without end once compiled.
  local inner = lpeg.P { "b" * lpeg.V(1) + "c" }
  t.raises("lpeg: the grammar is left-recursive", lpeg.P, { inner ^ 0 * lpeg.V(1) })
  t.raises("lpeg: the grammar is left-recursive", lpeg.match, { "r", r = lpeg.C(inner ^ 0) * lpeg.V "r" }, "c")
  t.raises("lpeg: the grammar is left-recursive", function() return lpeg.P "a" + { #inner * lpeg.V(1) } end)
  -- ... or whose repetition would recurse without end as LPeg builds it.
  t.raises("lpeg: the grammar is left-recursive", lpeg.P, { (lpeg.P "a" + #inner * lpeg.V(1)) ^ 1 })
  t.raises("lpeg: the grammar is left-recursive", lpeg.P, { "s", s = (-inner * lpeg.V "t") ^ 0, t = lpeg.V "s" })
  t.equal(lpeg.match({ inner ^ 0 * "x" * lpeg.V(1) + "y" }, "bcxcxy"), 7)

  -- A table that others share is looked at once, however often it is reached, so a deep one is refused at once.
  local shared = { lpeg.P "a" }
  for _ = 1, 40 do shared = { shared, shared } end
  t.raises("lpeg: the grammar nests too deep", lpeg.P, shared)
end)
