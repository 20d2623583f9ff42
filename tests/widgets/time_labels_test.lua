local t = require "testing"
local views = require "ui.views"
local box = views.box

views.screen("ClockView", {
  box("Down", 0, 0, 300, 40, { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "Down" } }),
  box("Up", 0, -60, 300, 40, { { kind = "Text" }, { kind = "AutoIncreasesTimeLabel" } }),
  box("Bare", 0, 60, 300, 40, { { kind = "AutoCountDownLabel" } }),
})

local function parts(view)
  local root = view.ViewGoRoot.transform
  local down = root:Find("Down"):GetComponent("AutoCountDownLabel")
  local up = root:Find("Up"):GetComponent("AutoIncreasesTimeLabel")
  return down, up, root:Find("Down"):GetComponent("Text"), root:Find("Up"):GetComponent("Text")
end

-- Real seconds: the test steps 60 frames a second, whatever the game's time scale.
local function realSeconds(seconds) t.frames(math.floor(seconds * 60 + 0.5)) end

views.case("a count-down runs on real time and shows each format", "ClockView", function(view)
  local down, _, label = parts(view)
  -- Each timed redraw shows the whole seconds left, so the first one already drops a second.
  Clock.scale = 0
  down:ShowCountDown(3725, 1)
  local shown = label.text
  realSeconds(1)
  local afterOne = label.text
  realSeconds(1)
  Clock.scale = 1
  t.equal(shown, "01:02:05")
  t.equal(afterOne, "01:02:04")
  t.equal(label.text, "01:02:03")

  for _, case in ipairs {
    { 0, 90061.5, "90061" }, { 1, 90061, "25:01:01" }, { 2, 3725, "02:05" }, { 3, 90061, "1天1小时1分1秒" },
    { 4, 90061, "1天1小时1分" }, { 5, 90061, "25小时1分1秒" }, { 7, 2.9, "2" },
  } do
    down:SetDateFormat(case[1])
    down:SetDeadline(case[2])
    down:StartUpdate()
    t.equal(label.text, case[3], "format " .. case[1])
  end
  down:ShowChineseDayToSeconds(3725)
  t.equal(label.text, "0天1小时2分5秒")
end)

views.case("a count-down ends with its done text or the zero time, and may hide", "ClockView", function(view)
  local down, _, label = parts(view)
  down:SetCountDownPrefix("in ")
  down:SetCountDownPostfix("!")
  down:ShowEnglishHourToSeconds(0.6)
  t.equal(label.text, "in 00:00:00!")
  realSeconds(1.1)
  t.equal(label.text, "in 00:00:00!")

  down:SetDoneText("done")
  down:SetAutoHide(true)
  down:ShowOnlySeconds(0)
  t.equal(label.text, "done")
  t.equal(down.holon.active, false)
  down:SetDoneText(nil)
  down:ShowOnlySeconds(5)
  t.equal(down.holon.active, true)
  t.equal(label.text, "in 5!")

  down:ShowStaticText("static")
  realSeconds(1)
  t.equal(label.text, "static")
  down:SetTextColor(1, 0, 0, 1)
  t.near(label.color, { r = 1, g = 0, b = 0, a = 1 })
end)

views.case("a count-down without a label fails only when asked to draw", "ClockView", function(view)
  local bare = view.ViewGoRoot.transform:Find("Bare"):GetComponent("AutoCountDownLabel")
  bare:ShowStaticText("nothing")
  bare:SetTextColor(1, 1, 1, 1)
  t.ok(not pcall(bare.ShowOnlySeconds, bare, 3))
  realSeconds(1)
end)

views.case("a count-up stops past its end and calls back once", "ClockView", function(view)
  local _, up, _, label = parts(view)
  local called, calls = t.spy()
  up:SetTimeCallBack(called)
  up:ShowEnglishHourToSeconds(0, 2)
  t.equal(label.text, "00:00:00")
  -- A redraw comes at least every 0.52 s, so the checks keep that far from a whole second.
  realSeconds(1.8)
  t.equal(label.text, "00:00:01")
  t.equal(#calls, 0)
  realSeconds(1)
  t.equal(label.text, "00:00:02")
  t.equal(#calls, 1)
  realSeconds(2)
  t.equal(label.text, "00:00:02")
  t.equal(#calls, 1)

  up:SetOffsetTime(60)
  up:ShowOnlySeconds(10, 100)
  t.equal(label.text, "70")
  up:SetTimeStop(true)
  realSeconds(1.2)
  t.equal(label.text, "70")
  up:SetTimeStop(false)
  realSeconds(0.6)
  t.equal(label.text, "71")
  up:ShowStaticText("static")
  realSeconds(0.6)
  t.ok(label.text == "71" or label.text == "72", label.text)
  t.equal(#calls, 1)
end)

views.case("a count-up callback may start the label again", "ClockView", function(view)
  local _, up, _, label = parts(view)
  local rounds = 0
  local function again()
    rounds = rounds + 1
    if rounds < 3 then
      up:SetTimeCallBack(again)
      up:ShowOnlySeconds(5, 0)
    end
  end
  up:SetTimeCallBack(again)
  up:ShowOnlySeconds(5, 0)
  t.equal(rounds, 3)
  t.equal(label.text, "5")

  -- The callback is taken out before it runs, so one that redraws does not call itself.
  local calls = 0
  up:SetTimeCallBack(function()
    calls = calls + 1
    up:StartUpdate()
  end)
  up:ShowOnlySeconds(0, 2)
  realSeconds(3)
  local stopped = label.text
  realSeconds(1)
  t.equal(calls, 1)
  t.equal(label.text, stopped)
  t.ok(up.holon.active)
end)
