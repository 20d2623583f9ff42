local t = require "testing"

t.options { size = "1281x721" }

t.case("reads colours pair by pair", function()
  for text, bytes in pairs {
    ["FF000080"] = { 255, 0, 0, 128 },
    ["00ff00"] = { 0, 255, 0, 255 },
    ["00FF00F"] = { 0, 255, 0, 255 },
    ["GG0A0B0C0D"] = { 0, 10, 11, 12 },
    ["#FF0000"] = { 0, 240, 0, 255 },
    [" AB  -"] = { 10, 11, 0, 255 },
    ["红红FF00"] = { 0, 255, 0, 255 },
  } do
    t.near(ToolUtils.GetHexColorToColor(text) * 255, bytes, text)
  end
  t.ok(not pcall(ToolUtils.GetHexColorToColor, nil))
end)

t.startupCase("short arguments log and give a default", function()
  t.near(t.logs("hexColor 红红 Parameter is not standardized", ToolUtils.GetHexColorToColor, "红红"), { 1, 1, 1, 1 })
  t.near(t.logs("pos  Parameter is not standardized", ToolUtils.GetfloatToVector2, { 1 }), { 0, 0 })
  t.near(ToolUtils.GetfloatToVector2 { 1, 2, 3 }, { 1, 2 })
end)

t.startupCase("changes the display", function()
  t.near(ToolUtils.ScreenLeftBottomToMiddle(0, 0), { -640, -360 })
  ToolUtils.SetResolution(800, 600, true)
  t.near(ToolUtils.ScreenLeftBottomToMiddle(0, 0), { -400, -300 })
  ToolUtils.SetQualityLevel(1)
  ToolUtils.SetQualityLevel(2)
  ToolUtils.SetVSyncCount(1)
  ToolUtils.SetTargetFrames(30)
  ToolUtils.SetTargetFrames(60)
  t.contains(t.log(), "Set Resolution, width:800, height:600, fullScreen:True")
  t.contains(t.log(), "ChangeQualityLevel before:1, after:2")
  t.equal(select(2, t.log():gsub("Set QualitySettings.vSyncCount = 0", "")), 1)
end)

t.case("marks the time", function()
  ToolUtils.RecordTime("a")
  t.frames(30)
  ToolUtils.RecordUICreateTime { "b", "c" }
  t.contains(t.log(), "First RecordTime:a")
  t.near(tonumber(t.log():match("RecordTime a %-> bc use ([%d.]+), now:")), 0.5)
end)

t.case("texts and the clipboard", function()
  t.equal(ToolUtils.SetTextReplaceSpace("a b  c"), "a\194\160b\194\160\194\160c")
  t.equal(ToolUtils.GetByteCount("a你"), 4)
  local prefill = ToolUtils.GetPrefillFontText()
  t.deep({ #prefill, prefill:sub(1, 3), prefill:sub(-3) }, { 3 * 6592, "㐀", "䶿" })
  ToolUtils.TextEditorCopy("你好")
  t.equal(ToolUtils.TextEditorPaste(), "你好")
end)

t.case("lists the sorting layers back to front", function()
  local layers = ToolUtils.GetSortingLayers():gsub("%(%-?%d+%)", "()")
  t.equal(layers, "SortingLayers:{\n    MapThumbnail()=-3,\n    MapTile()=-2,\n    Shadow()=-1,\n    Default()=0,\n}")
  t.equal(ToolUtils.GetLayerValueFromName("Shadow"), -1)
end)
