-- Labels of one letter and half a million combining accents on it: what they hold follows what they show.
local t = require "testing"
local views = require "ui.views"
local box = views.box

local LABELS = 12
local parts = {}
for i = 1, LABELS do
  parts[i] = box("Mark" .. i, 0, 330 - i * 50, 600, 40, { { kind = "Text", fontSize = 24 } })
end
views.screen("Marks", parts)

local function peakMebibytes()
  local status = io.open("/proc/self/status")
  local kilobytes = tonumber(status:read("*a"):match("VmHWM:%s*(%d+)"))
  status:close()
  return kilobytes / 1024
end

views.case("a letter under half a million accents neither stalls frames nor takes a gigabyte", "Marks",
  function(view)
    local accented = "a" .. string.rep("\204\129", 500000)
    for _, overflow in ipairs { 1, 0 } do
      for i = 1, LABELS do
        local label = view:GetTextByName("Mark" .. i)
        label.horizontalOverflow = overflow
        label.text = accented
      end
      t.frames(2)
      local longest = t.longestFrame(5)
      t.ok(longest < 0.5, ("a frame took %.2f s"):format(longest))
    end
    local peak = peakMebibytes()
    t.ok(peak < 700, ("the client peaked at %.0f MiB"):format(peak))

    t.ok(t.log():find("A character is drawn with its first 16 marks", 1, true))

    local frame = Clock.frame
    view:GetTextByName("Mark1").text = "a" .. string.rep("\204\129", 3) .. " still drawn"
    local shot = t.screenshot("marks")
    t.ok(Clock.frame > frame)
    local inked = 0
    for x = 340, 520 do
      for y = 62, 100 do inked = inked + (shot:pixel(x, y) > 200 and 1 or 0) end
    end
    t.ok(inked > 100, "the first label shows its new text")
  end)
