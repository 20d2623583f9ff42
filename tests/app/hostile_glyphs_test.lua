-- A chat line of huge characters, more of them than the glyph atlas could hold at that size, beside a label
-- that shows Chinese too: each label keeps its own glyphs, and no frame renders them again.
local t = require "testing"
local views = require "ui.views"
local box = views.box

views.screen("Glyphs", {
  box("Big", 0, 0, 1280, 720, { { kind = "Text", horizontalOverflow = 1, verticalOverflow = 1 } }),
  box("Status", 0, -340, 600, 40, { { kind = "Text", text = "status line 状态", fontSize = 24 } }),
})

-- 400 Chinese characters, after a filled square and a one.
local function chatLine()
  local characters = { "<size=500>■一" }
  for code = 0x4E01, 0x4E01 + 397 do
    characters[#characters + 1] = string.char(0xE0 + math.floor(code / 4096), 0x80 + math.floor(code / 64) % 64,
      0x80 + code % 64)
  end
  return table.concat(characters)
end

views.case("huge characters beside a Chinese label neither stall frames nor take each other's glyphs",
  "Glyphs", function(view)
    view:GetTextByName("Big").text = chatLine()
    local longest = t.longestFrame(20, 0.5)
    t.ok(longest < 0.5, ("a frame took %.2f s"):format(longest))

    local shot = t.screenshot("glyphs")
    -- The square, then the one: a bar across the middle of its cell with nothing above or below it, then the
    -- bar that tops the third.
    shot:expect(150, 280, "FFFFFF", 40)
    shot:expect(550, 267, "FFFFFF", 40)
    shot:expect(550, 150, "000000", 40)
    shot:expect(550, 400, "000000", 40)
    shot:expect(1050, 100, "FFFFFF", 40)
    -- The status line is still drawn.
    local inked = 0
    for x = 340, 510 do
      for y = 682, 704 do inked = inked + (shot:pixel(x, y) > 200 and 1 or 0) end
    end
    t.ok(inked > 100, "the status line shows")
  end)
