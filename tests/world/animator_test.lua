-- Frame animators on world sprites: loading, stepping, completion, placement and filters.
local t = require "testing"

local DIR = "res/android/assets/action/2/1001/"

-- Three 10 × 10 frames side by side: red, green, blue. The alpha sheet hides the left half of the red one.
local function sheet(name, alpha)
  local entries = {
    { name .. "_tex_rgb.png", t.png(30, 10, "FF0000", { { 10, 0, 10, 10, "00FF00" }, { 20, 0, 10, 10, "0000FF" } }) },
    { name .. "_txt.txt", "red;0;0;10;10;0.5;0.5\r\ngreen;10;0;10;10;0.5;0.5\r\nblue;20;0;10;10;0;0\r\n" },
  }
  if alpha then entries[#entries + 1] = { name .. "_tex_a.png", t.png(30, 10, "FFFFFF", { { 0, 0, 5, 10, "000000" } }) } end
  t.bundle(DIR .. name .. ".ab", entries)
end
sheet("1001_3_3", true)
sheet("1001_1_3", false)
sheet("1001_2_3", false)
t.bundle(DIR .. "nosheet.ab", { { "nosheet.txt", "nothing here" } })

local RED, GREEN, BLUE, BLACK = "FF0000", "00FF00", "0000FF", "000000"

-- At 60 frames a second, the framework step comes about every other frame.
local function steps(n) t.frames(2 * n) end

local function loaded(path, frames)
  local animator = Framework.KAnimator.New("part", nil)
  local done = false
  animator:Load(DIR .. path, frames, nil, function() done = true end)
  t.wait(function() return done end, path)
  return animator
end

t.case("a looping list shows one frame a step, and the sprite follows it on screen", function()
  local animator = Framework.KAnimator.New("body", nil)
  local record, calls = t.spy()
  animator.nextFrameCallback = function(ani, index) record(index, ani == animator, Clock.frame) end
  animator:Play(true, true)
  t.equal(animator.alive, false, "nothing to show before the sheet")
  animator:Load(DIR .. "1001_3_3.ab", { 0, 1, 2 }, nil, nil)
  t.wait(function() return #calls > 0 end, "the first frame")
  t.equal(calls[1][1], 0)
  t.equal(calls[1][2], true)
  t.ok(animator.alive)
  animator:Stop()
  local colors = { [0] = RED, GREEN, BLUE }
  t.screenshot("shown"):expect(642, 357, colors[calls[#calls][1]])
  animator:Play(true, false)
  t.wait(function() return #calls >= 6 end, "two rounds")
  for i = 2, 6 do
    t.equal(calls[i][1], (calls[i - 1][1] + 1) % 3, "one frame after another")
    if i > 2 then t.ok(calls[i][3] > calls[i - 1][3], "one frame a step") end
  end
  t.equal(calls[2][1], 1, "the step goes on from where the load left off")
  animator:Stop()
  local stopped = #calls
  steps(2)
  t.equal(#calls, stopped, "a stopped animator stands still")
  animator:Dispose()
  animator:Dispose()
  t.equal(animator.alive, false)
end)

t.case("a non-looping play completes on the step of its last frame, and again when played on", function()
  local animator = loaded("1001_1_3.ab", { 0, 1, 2 })
  t.equal(animator.frameIndex, 1, "two frames or more show the first at once")
  local completions, frames = {}, {}
  animator.callback = function(ani) completions[#completions + 1] = { ani == animator, Clock.frame } end
  animator.nextFrameCallback = function(_, index) frames[#frames + 1] = { index, Clock.frame } end
  animator:Play(false, true)
  t.wait(function() return #completions == 1 end, "the end")
  t.deep({ frames[1][1], frames[2][1], frames[3][1] }, { 0, 1, 2 })
  t.equal(#frames, 3)
  t.equal(completions[1][1], true)
  t.equal(completions[1][2], frames[3][2], "it completes on the step of the last frame")
  t.equal(animator.playing, false)
  t.equal(animator.frameIndex, 3)
  t.screenshot("blue"):expect(645, 355, BLUE)

  animator:Play(false, false)
  t.wait(function() return #completions == 2 end, "the second end")
  t.equal(#frames, 3)
  animator:Dispose()
end)

t.case("a one-frame list shows at load only when active, and then completes at once", function()
  local inactive = loaded("1001_1_3.ab", { 1 })
  t.equal(inactive.frameIndex, 0)
  t.equal(inactive.alive, false)

  local active = Framework.KAnimator.New("active", nil)
  active.active = true
  t.equal(active.alive, false, "the renderer waits for a sheet")
  local complete, completions = t.spy()
  active.callback = complete
  active:Load(DIR .. "1001_1_3.ab", { 1 }, nil, nil)
  t.equal(#completions, 1, "a loaded bundle answers within the call")
  t.equal(active.playing, false)
  t.equal(active.frameIndex, 1)
  t.screenshot("one"):expect(640, 360, GREEN)
  inactive:Dispose()
  active:Dispose()
end)

t.case("GoToAndStop picks the last frame for any index out of range", function()
  local animator = loaded("1001_1_3.ab", { 0, 1, 2 })
  local record, calls = t.spy()
  animator.nextFrameCallback = function(_, index) record(index) end
  animator:Play(true, false)
  for _, index in ipairs({ -1, -7, 3, 1 }) do animator:GoToAndStop(index) end
  t.deep(calls, { { 2 }, { 2 }, { 2 }, { 1 } })
  t.equal(animator.playing, false)
  t.equal(animator.frameIndex, 1, "it does not move on")
  t.screenshot("stopped"):expect(640, 360, GREEN)
  animator:Play(true, false)
  t.wait(function() return #calls == 5 end, "the next step")
  t.equal(calls[5][1], 1, "playing on shows the same frame first")

  local empty = loaded("1001_1_3.ab", {})
  empty:Play(true, true)
  empty:GoToAndStop(0)
  t.equal(empty.playing, false)
  t.equal(empty.active, true)
  animator:Dispose()
  empty:Dispose()
end)

t.case("a later load supersedes an earlier one, whose actions still add up", function()
  local animator = Framework.KAnimator.New("part", nil)
  local first, firstCalls = t.spy()
  local second, secondCalls = t.spy()
  local done, doneCalls = t.spy()
  animator:Load(DIR .. "1001_2_3.ab", { 0 }, first, done)
  animator:Load(DIR .. "1001_3_3.ab", { 2, 1 }, second, nil)
  t.wait(function() return #secondCalls > 0 end, "the second sheet")
  steps(2)
  t.equal(#firstCalls, 1)
  t.equal(firstCalls[1][1], DIR .. "1001_3_3.ab", "both actions hear of the second bundle")
  t.equal(#doneCalls, 0, "the second load replaced the completion callback")
  t.equal(animator._path, DIR .. "1001_3_3.ab")

  animator.active = true
  t.screenshot("second"):expect(645, 355, BLUE)
  t.expectError("nowhere.ab")
  animator:Load(DIR .. "nowhere.ab", { 0 }, nil, function() t.fail("a failed load completes nothing") end)
  steps(10)
  t.screenshot("kept"):expect(645, 355, BLUE)

  animator:Reset()
  t.equal(animator.active, false)
  t.equal(animator.rect.width, 0, "Reset clears the frame")
  animator:Dispose()
end)

t.case("a bundle without a sheet still advances and completes", function()
  t.expectError("nosheet")
  local animator = Framework.KAnimator.New("part", nil)
  local complete, completions = t.spy()
  animator.callback = complete
  animator.active = true
  animator:Load(DIR .. "nosheet.ab", { 0, 1 }, nil, nil)
  t.wait(function() return animator.frameIndex == 1 end, "the empty sheet")
  animator:Play(false, false)
  t.wait(function() return #completions == 1 end, "the end")
  animator:Dispose()
end)

t.case("mirroring, the alpha sheet, placement and hit tests", function()
  local animator = loaded("1001_3_3.ab", { 0 })
  animator.active = true
  animator:GoToAndStop(0)
  animator.position = Vector2.New(100, 50)
  local shot = t.screenshot("alpha")
  shot:expect(738, 410, BLACK)
  shot:expect(742, 410, RED)
  t.near(animator.rect, { -5, -5, 10, 10 })
  t.ok(animator:Intersect(Vector3.New(96, -46, 0)))
  t.ok(not animator:Intersect(Vector3.New(105, -50, 0)), "the maximum edge lies outside")

  animator.reverse = true
  t.equal(animator.reverse, true)
  shot = t.screenshot("mirrored")
  shot:expect(738, 410, RED)
  shot:expect(742, 410, BLACK)
  t.ok(animator:Intersect(Vector3.New(104, -46, 0)))

  animator:Rotate(90)
  t.ok(animator:Intersect(Vector3.New(100, -54, 0)))
  animator:Dispose()
end)

t.case("a sheet without an alpha sheet does not keep the previous one's", function()
  local animator = loaded("1001_3_3.ab", { 0 })
  animator.active = true
  animator:GoToAndStop(0)
  t.screenshot("masked"):expect(638, 360, BLACK)
  local done = false
  animator:Load(DIR .. "1001_2_3.ab", { 0 }, nil, function() done = true end)
  t.wait(function() return done end)
  animator:GoToAndStop(0)
  t.screenshot("opaque"):expect(638, 360, RED)
  animator:Dispose()
end)

t.case("a filter greys one sprite while another keeps its colour", function()
  local grey = loaded("1001_2_3.ab", { 0 })
  local red = loaded("1001_2_3.ab", { 0 })
  for _, animator in ipairs({ grey, red }) do
    animator.active = true
    animator:GoToAndStop(0)
  end
  red.position = Vector2.New(50, 0)
  local filter = ToolColorFilter.New(nil)
  filter:AdjustSaturation(-1)
  grey:ApplyColorFilter(filter)
  local shot = t.screenshot("grey")
  shot:expect(640, 360, "4C4C4C")
  shot:expect(690, 360, RED)
  grey.alpha = 0.5
  t.screenshot("half"):expect(640, 360, "262626")
  grey:ApplyColorFilter(nil)
  t.screenshot("plain"):expect(640, 360, "800000")
  grey:Dispose()
  red:Dispose()
end)

t.case("an error in one animator's callback is logged and the others go on", function()
  t.expectError("animator next frame")
  local failing = loaded("1001_2_3.ab", { 0, 1 })
  local going = loaded("1001_2_3.ab", { 0, 1 })
  failing.nextFrameCallback = function() error("broken") end
  local record, calls = t.spy()
  going.nextFrameCallback = record
  failing:Play(true, true)
  going:Play(true, true)
  t.wait(function() return #calls >= 2 end, "the other animator")
  failing:Dispose()
  going:Dispose()
  local before = Framework.KAnimator.totalAnimators
  failing, going = nil, nil
  -- An entry goes at the step after its object is finalised, which may take more than one collection.
  t.wait(function()
    collectgarbage()
    steps(1)
    return Framework.KAnimator.totalAnimators < before
  end, "dead entries to leave the registry")
end)

t.case("animators let go of, made or stepped from callbacks during the step leave the others playing", function()
  local held = { loaded("1001_2_3.ab", { 0, 1 }) }
  local record, calls = t.spy()
  local made
  local steppers = {}
  for i = 1, 3 do
    local animator = loaded("1001_2_3.ab", { 0, 1 })
    animator.nextFrameCallback = function(_, index)
      record(i, index)
      if held[1] then
        held[1] = nil
        collectgarbage()
        collectgarbage()
      elseif not made then
        made = Framework.KAnimator.New("made", nil)
        Framework.KAnimator.Update()
      end
    end
    steppers[i] = animator
  end
  held[1]:Play(true, true)
  for _, animator in ipairs(steppers) do animator:Play(true, true) end
  t.wait(function() return #calls >= 12 end, "four rounds of three")
  t.ok(made ~= nil, "one made meanwhile")
  for _, animator in ipairs(steppers) do animator:Dispose() end
  made:Dispose()
end)

t.case("the screen turns grey at once and comes back over time", function()
  local animator = loaded("1001_2_3.ab", { 0 })
  animator.active = true
  animator:GoToAndStop(0)
  local Tone = Framework.KToneCurvesHelper
  Tone.ShowGrey()
  t.screenshot("grey screen"):expect(640, 360, "4C4C4C")
  Tone.TweenNormal(0.5)
  t.seconds(0.25)
  local r, g = t.screenshot("greying"):pixel(640, 360)
  t.ok(r > 120 and r < 200 and g > 10 and g < 60, "half way")
  t.seconds(0.3)
  t.screenshot("normal"):expect(640, 360, RED)

  Tone.TweenGrey(10)
  t.frames(2)
  Tone.ShowNormal()
  t.screenshot("at once"):expect(640, 360, RED)
  Tone.TweenNormal(10)
  Tone.ShowGrey()
  t.screenshot("completed first"):expect(640, 360, "4C4C4C")
  Tone.ShowNormal()
  animator:Dispose()
end)

t.case("scripts build filters from tables and edit the live array", function()
  local values = {}
  for i = 1, 20 do values[i] = ToolColorFilter.IDENTITY[i - 1] end
  values[5] = 0.5
  local filter = ToolColorFilter.New(values)
  t.near(filter.offset, { 0.5, 0, 0, 0 })
  t.equal(#filter.matrix, 20)
  filter.matrix[4] = 0.25
  t.equal(filter._matrix[4], 0.25, "matrix is the live array")
  t.near(filter.offset, { 0.5, 0, 0, 0 }, nil, "a direct edit waits for the next operation")
  filter:AdjustBrightness(0)
  t.near(filter._offset, { 0.25, 0, 0, 0 })

  local copy = ToolColorFilter.New(nil)
  copy:SetValues(filter)
  t.equal(copy.matrix[4], 0.25)
  copy:ConcatValues(values)
  t.near(copy.offset, { 0.75, 0, 0, 0 })
  copy:Reset()
  t.near(copy.offset, { 0, 0, 0, 0 })

  t.raises("20 elements", ToolColorFilter.New, { 1, 2, 3 })
  t.raises("20 elements", function() copy.matrix = { 1 } end)
  copy._matrix = { 1, 2 }
  t.raises("20 elements", function() copy:AdjustHue(1) end)
end)

t.case("an animator that scripts let go of without disposing takes its sprite along", function()
  local animator = loaded("1001_2_3.ab", { 0 })
  animator.active = true
  animator:GoToAndStop(0)
  t.screenshot("held"):expect(640, 360, RED)
  animator = nil
  collectgarbage()
  collectgarbage()
  t.frames(1)
  t.screenshot("let go"):expect(640, 360, BLACK)
end)
