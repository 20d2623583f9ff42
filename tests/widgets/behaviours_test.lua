local t = require "testing"
local views = require "ui.views"
local box = views.box

local function hidden(element)
  element.active = false
  return element
end

views.screen("Behaviours", {
  box("Target", 0, 0, 300, 50, {}),
  box("Copier", 0, 0, 10, 10, { { kind = "CopyPosition", offsetX = 10 } }),
  box("Follower", 0, 0, 10, 10, { { kind = "CopyPosition", runInUpdate = true } }),
  hidden(box("Sizer", 0, 0, 100, 80, { { kind = "CopySize", type = 1, target = "Target" } })),
  hidden(box("Spinner", 0, 0, 10, 10, { { kind = "CricleAround", needTime = 1 } })),
  box("Ring", 0, 0, 10, 10, { { kind = "AutoCricle", count = 4 },
    box("A", 1, 1, 1, 1), box("B", 1, 1, 1, 1), box("C", 1, 1, 1, 1), box("D", 1, 1, 1, 1) }),
  box("Fader", 0, 0, 10, 10, { { kind = "FadeOpentToFadeOut", FadeOpentDuration = 1, FadeOutDuration = 3 } }),
  hidden(box("Fitted", 0, 0, 10, 10, { { kind = "ContentSizeFitterEx", horizontalFit = 2 },
    { kind = "HorizontalLayoutGroup" }, box("Piece", 0, 0, 10, 10, { { kind = "LayoutElement", preferredWidth = 70 } }) })),
  box("Floater", 0, 0, 10, 10, { { kind = "Image" }, { kind = "CanvasGroup" },
    { kind = "ImageFloating", floatingtext = "Floater", tsfCanvasGroup = "Floater" } }),
})

local function element(view, name) return view:GetRectTransform(name) end

views.case("copies follow a target's position and size", "Behaviours", function(view)
  local target = element(view, "Target")
  target.position = Vector3.New(5, 5, 3)
  view:SetCopyPositionTargetByName("Copier", "Target")
  t.near(element(view, "Copier").position, { 15, 5, 0 })
  view:SetCopyPositionTargetByPath("Follower", "Target")
  t.near(element(view, "Follower").position, { 5, 5, 3 })

  -- Only a follower that runs each frame keeps following.
  target.position = Vector3.New(20, 30, 0)
  t.frames(1)
  t.near(element(view, "Copier").position, { 15, 5, 0 })
  t.near(element(view, "Follower").position, { 20, 30, 0 })

  local sizer, sizes = element(view, "Sizer"), {}
  sizer:GetComponent("CopySize"):AddOnResize(function(width, height) sizes[#sizes + 1] = { width, height } end)
  sizer.holon:SetActive(true)
  t.frames(3)
  t.near(sizer.sizeDelta, { 300, 80 })
  t.deep(sizes, { { 300, 80 } })
  target.sizeDelta = Vector2.New(120, 10)
  t.frames(2)
  t.deep(sizes, { { 300, 80 }, { 120, 80 } })
end)

views.case("a spinner turns clockwise for its time and calls back once", "Behaviours", function(view)
  local spinner, calls = element(view, "Spinner"), 0
  local spin = spinner.holon:GetComponent("CricleAround")
  spin.rotationCallBack = function() calls = calls + 1 end
  spinner.holon:SetActive(true)
  t.seconds(0.5)
  t.near(spinner.localEulerAngles.z, 260, 5)
  t.seconds(0.6)
  t.near(spinner.localEulerAngles.z, 160, 5)
  t.equal(calls, 1)
  t.equal(spin.rotationCallBack, nil)
  local still = spinner.localEulerAngles.z
  t.seconds(0.3)
  t.equal(spinner.localEulerAngles.z, still)
end)

views.case("a ring places its first children on a circle", "Behaviours", function(view)
  local ring = element(view, "Ring")
  ring:GetComponent("AutoCricle"):Reposition()
  local places = {}
  for i = 0, 3 do
    local place = ring:GetChild(i).localPosition
    places[#places + 1] = { place.x, place.y, place.z }
  end
  t.deep(places, { { 100, 0, 0 }, { 0, 100, 0 }, { -100, 0, 0 }, { 0, -100, 0 } })

  -- Too few children move nothing.
  local circle = ring:GetComponent("AutoCricle")
  circle.count, circle.radius = 10, 50
  circle:Reposition()
  t.near(ring:GetChild(0).localPosition, { 100, 0, 0 })

  -- Whatever a script sets, the places are whole numbers.
  circle.count, circle.radius, circle.beginAngle = 1, 2147483647, 0
  circle:Reposition()
  t.equal(ring:GetChild(0).localPosition.x, 2 ^ 31, "the largest whole number, as a float")
  circle.beginAngle = 0 / 0
  circle:Reposition()
  t.equal(ring:GetChild(0).localPosition.x, 0)
end)

views.case("a fade goes in and then out, and ignores a second start", "Behaviours", function(view)
  view:tool_FadeOpentToFadeOutBegin("Fader")
  local group = element(view, "Fader"):GetComponent("CanvasGroup")
  Clock.scale = 0
  t.seconds(0) -- real time still runs
  t.frames(30)
  view:tool_FadeOpentToFadeOutBegin("Fader")
  t.frames(31)
  t.near(group.alpha, 1, 0.02)
  t.frames(90)
  t.near(group.alpha, 0.5, 0.02)
  t.frames(91)
  t.near(group.alpha, 0, 0.001)
  Clock.scale = 1
end)

views.case("a fitter enabled in a frame hides its element for that frame only", "Behaviours", function(view)
  local fitted = element(view, "Fitted")
  fitted.holon:SetActive(true)
  t.near(fitted.localScale, { 0, 0, 0 })
  t.frames(1)
  t.near(fitted.localScale, { 1, 1, 1 })
  t.near(fitted.rect.width, 70)
end)

views.case("floating tweens report their ends, and a release leaves the fade running", "Behaviours", function(view)
  local floater = element(view, "Floater")
  local floating, ends = floater:GetComponent("ImageFloating"), {}
  floating.ClonePath, floating.ViewScript = "path", view
  local function record(owner, path, component, param) ends[#ends + 1] = { owner == view, path, component == floating, param } end
  floating:PlayAnimScale("", 0.5, Vector3.New(2, 2, 1), 1, false, record, "scaled")
  t.seconds(0.6)
  t.near(floater.localScale, { 2, 2, 1 })
  t.deep(ends, { { true, "path", true, "scaled" } })
  t.equal(floater.holon.active, false)

  floater.holon:SetActive(true)
  floating:PlayAnimFloating("", { Vector3.New(0, 0, 0), Vector3.New(50, 0, 0) }, 0.5, 0, 1, true, record, 2)
  floating:PlayAnimFadeOut("", 0.5, 0, 1, true, record, 3)
  local completions = 0
  floating.CompleteLua = function(owner, path, component)
    t.deep({ owner, path, component }, { view, "path", floating })
    completions = completions + 1
  end
  floater.holon:SetActive(false)
  floater.holon:SetActive(true)
  t.equal(completions, 1, "hiding calls the completion function")
  floating:Release()
  t.equal(completions, 1, "a release clears it first")
  t.near(floater.localScale, { 1, 1, 1 })
  t.seconds(0.6)
  t.deep(ends[#ends], { true, "path", true, 3 }, "only the fade ended")
  t.equal(#ends, 2)
  t.equal(floater.holon.active, true)
end)
