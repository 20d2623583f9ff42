local t = require "testing"

t.options{ step = 0.25 }

local function recorder()
  local values = {}
  return function(value) values[#values + 1] = value end, values
end

t.case("a float rises linearly to its end, even when each step raises", function()
  local record, values = recorder()
  t.expectError("a failing step", 4)
  TweenUtil.TweenFloat(0, 10, 1, function(value)
    record(value)
    error("a failing step")
  end)
  t.frames(6)
  t.deep(values, { 2.5, 5, 7.5, 10 })
end)

t.case("a yoyo returns before it completes, and only the last action runs", function()
  local record, values = recorder()
  local tween = TweenUtil.TweenFloat(0, 10, 0.5, record)
  TweenUtil.SetLoops(tween, 2, true)
  TweenUtil.OnComplete(tween, function() record("replaced") end)
  TweenUtil.OnComplete(tween, function(self) record(self.word) end, { word = "done" })
  t.frames(6)
  t.deep(values, { 5, 10, 5, 0, "done" })
end)

t.case("vectors have the default ease, unless another is set", function()
  local record, values = recorder()
  TweenUtil.TweenVector2(Vector2.New(0, 0), Vector2.New(16, 32), 1, record)
  TweenUtil.SetEase(TweenUtil.TweenVector3(Vector3.New(0, 0, 0), Vector3.New(0, 0, 16), 1, record), 5)
  t.frames(6)
  t.near(values[1], { 7, 14 }, 1e-4)
  t.near(values[2], { 0, 0, 1 }, 1e-4)
end)

t.case("pausing and killing by target runs no completion and lets the functions go", function()
  local target, held = {}, setmetatable({}, { __mode = "k" })
  local record, values = recorder()
  for _ = 1, 2 do
    local function action() record("completed") end
    held[action] = true
    local tween = TweenUtil.TweenFloat(0, 1, 1, record)
    TweenUtil.SetTarget(tween, target)
    TweenUtil.OnComplete(tween, action)
  end
  t.equal(TweenUtil.Pause({}), 0)
  t.equal(TweenUtil.Pause(target), 2)
  t.frames(2)
  TweenUtil.Kill(target)
  t.frames(5)
  t.deep(values, {})
  collectgarbage()
  t.equal(next(held), nil)
end)

t.case("a nil tween is ignored", function()
  TweenUtil.SetDelay(nil, 1)
  TweenUtil.OnComplete(nil, print, {})
  t.logs("Can not find Tweener, by TweenUtil.OnComplete Function。", TweenUtil.OnComplete, nil, print)
end)
