local t = require "testing"
local views = require "ui.views"
local box = views.box

local function hidden(element)
  element.active = false
  return element
end

-- A clock of its own for each case; `keys` are {time, value, in, out}.
local function clock(loop, keys)
  local curve = nil
  if keys then
    curve = { keys = {} }
    for i, key in ipairs(keys) do
      curve.keys[i] = { time = key[1], value = key[2], inTangent = key[3], outTangent = key[4] }
    end
  end
  return { kind = "SimpleCurveTweenCurve", Loop = loop, AnimationCurve = curve }
end

-- The elements start hidden, so that each case starts its tweens when it likes.
views.screen("Tweens", {
  hidden(box("Mover", 0, 0, 100, 100, { clock(false), { kind = "SimpleCurveTweenMove", Curve = "Mover", ["end"] = { 100, 0, 0 } } })),
  hidden(box("Looper", 0, 0, 100, 100, { clock(true), { kind = "SimpleCurveTweenMove", Curve = "Looper", ["end"] = { 100, 0, 0 } } })),
  hidden(box("Turner", 0, 0, 100, 100, { clock(false),
    { kind = "SimpleCurveTweenRotation", Curve = "Turner", ["end"] = { 0, 90, 0 } },
    { kind = "SimpleCurveTweenScale", Curve = "Turner", type = 5 } })),
  -- Rises to 1.5 at half a second and comes back to 1.
  hidden(box("Overshoot", 0, 0, 100, 100, { clock(false, { { 0, 0, 0, 3 }, { 0.5, 1.5, 0, 0 }, { 1, 1, -1, 0 } }),
    { kind = "Image", color = { 1, 0, 0, 1 } },
    { kind = "SimpleCurveTweenColor", Curve = "Overshoot", target = "Overshoot", ["end"] = { 0, 0, 1, 1 } },
    { kind = "SimpleCurveTweenSize", Curve = "Overshoot", target = "Overshoot", ["end"] = { 200, 100 } },
    { kind = "SimpleCurveTweenAnchoredPosition", Curve = "Overshoot", target = "Overshoot", begin = { 0, 0 }, ["end"] = { 0, 40 } } })),
  hidden(box("ClockA", 0, 0, 10, 10, { { kind = "SimpleCurveTweenCurve", GroupId = "shared" } })),
  hidden(box("ClockB", 0, 0, 10, 10, { { kind = "SimpleCurveTweenCurve", GroupId = "shared", Loop = false } })),
  hidden(box("Follower", 0, 0, 10, 10, { { kind = "SimpleCurveTweenMove", CurveGroupId = "shared", ["end"] = { 0, 50, 0 } } })),
  hidden(box("Orphan", 0, 0, 10, 10, { { kind = "SimpleCurveTweenMove", CurveGroupId = "nobody", ["end"] = { 0, 50, 0 } } })),
})

local function element(view, name)
  local transform = view:GetRectTransform(name)
  transform.holon:SetActive(true)
  return transform
end

local function tween(view, name, kind) return view:GetChildComponent(name, kind or "SimpleCurveTweenMove") end

views.case("a move ends exactly on its displacement after a second, and calls back once", "Tweens", function(view)
  local mover = element(view, "Mover")
  local start = mover.localPosition.x
  local move, finishes = tween(view, "Mover"), 0
  move:AddOnFinish(function() finishes = finishes + 1 end)
  move:Play()
  t.seconds(0.5)
  t.near(mover.localPosition.x, start + 50, 2)
  t.seconds(0.55)
  t.equal(mover.localPosition.x, start + 100)
  t.equal(finishes, 1)
  t.equal(move.finish, true)
  t.frames(30)
  t.equal(finishes, 1)

  -- A looping clock never finishes.
  local looper = tween(view, "Looper")
  element(view, "Looper")
  looper:AddOnFinish(function() finishes = finishes + 1 end)
  t.seconds(2.5)
  t.equal(finishes, 1)
end)

views.case("rotation, scale, colour, size and position follow their axes and curves", "Tweens", function(view)
  local turner = element(view, "Turner")
  tween(view, "Turner", "SimpleCurveTweenRotation"):Play()
  t.seconds(0.5)
  local scale = turner.localScale
  t.near({ scale.x, scale.y, scale.z }, { 0.5, 1, 0.5 }, 0.05)
  t.seconds(0.6)
  t.near(turner.localEulerAngles, { 0, 90, 0 }, 0.01)
  t.near(turner.localScale, { 1, 1, 1 })

  local overshoot = element(view, "Overshoot")
  local peak
  for _ = 1, 70 do
    t.frames(1)
    local size = overshoot.sizeDelta.x
    if not peak or size > peak.size then
      peak = { size = size, colour = overshoot.holon:GetComponent("Image").color, y = overshoot.anchoredPosition.y }
    end
  end
  t.near(peak.size, 250, 2, "the size passes its end by half")
  t.near(peak.y, 60, 1)
  t.near(peak.colour, { 0, 0, 1, 1 }, 0.001, "the colour stops at its end")
  t.near(overshoot.sizeDelta, { 200, 100 })
end)

views.case("a tween finds its clock by group; the last clock of an id wins and only it takes the id away", "Tweens", function(view)
  element(view, "ClockA")
  local second = element(view, "ClockB")
  t.frames(1)
  local shared = SimpleCurveTweenCurve.GetCurveByGroupId("shared")
  t.equal(shared, second.holon:GetComponent("SimpleCurveTweenCurve"))

  local follower = element(view, "Follower")
  t.frames(1)
  local move = tween(view, "Follower")
  t.equal(move.Curve, shared)
  -- Joined only from the second activation on, so it misses this finish but follows the value.
  local start = follower.localPosition.y
  shared:ReStart()
  t.seconds(1.1)
  t.equal(move.finish, false)
  t.near(follower.localPosition.y, start + 50, 0.01)

  view:GetRectTransform("ClockA").holon.active = false
  view:DestroyHolon("ClockA", 0)
  t.frames(1)
  t.equal(SimpleCurveTweenCurve.GetCurveByGroupId("shared"), shared)

  -- A tween without a clock disables itself and stays so.
  element(view, "Orphan")
  t.frames(1)
  local orphan = tween(view, "Orphan")
  t.equal(orphan.enabled, false)
  orphan:Play()
  t.equal(orphan.enabled, false)
  t.raises("", orphan.SetAsBegin, orphan)
end)

views.case("playing one tween restarts the clock for all, but a finished one waits for its own play", "Tweens", function(view)
  local turner = element(view, "Turner")
  local rotation = tween(view, "Turner", "SimpleCurveTweenRotation")
  local scale = tween(view, "Turner", "SimpleCurveTweenScale")
  t.seconds(1.1)
  t.equal(scale.finish, true)
  scale.finish = false
  rotation.finish = true
  rotation:RePlay()
  t.equal(rotation.finish, false)
  t.frames(2)
  t.ok(turner.localScale.x < 0.1, "the shared clock started again")
  t.ok(turner.localEulerAngles.y < 5, "the replayed tween started from its beginning")
end)
