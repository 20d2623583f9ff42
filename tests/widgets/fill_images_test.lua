local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

local filled = { kind = "Image", type = 3, fillMethod = 0 }
views.screen("FillView", {
  element("Cd", { filled, { kind = "AutoPlayImageCD", image = "Cd", ShowCD = "Cd/Num" }, element("Num", { { kind = "Text" } }) }),
  element("Mp", {
    { kind = "AutoPlayMpImageCD", obj = "Mp/Marker", imageBegin = "Mp/Begin", imageEnd = "Mp/End", ShowText = "Mp/Value" },
    element("Begin", { filled }), element("End", { filled }), element("Marker", {}), element("Value", { { kind = "Text" } }),
  }),
  element("Progress", { filled, { kind = "PlayImageFillAmount", image = "Progress", ShowTime = "Progress/Time" },
    element("Time", { { kind = "Text" } }) }),
  box("Sliced", 0, 0, 200, 20, { { kind = "Image", type = 1 }, { kind = "PlayImageFillAmount", ShowTime = "Sliced/Time" },
    element("Time", { { kind = "Text" } }) }),
  element("Rotate", { filled, { kind = "ImageRotateByTime", needTime = 5 } }),
  element("Voice", { filled, { kind = "ImageRotationByTime", needTime = 1 } }),
  element("Plain", { { kind = "Image" } }),
})

-- Real seconds: 60 frames a second, whatever the time scale.
local function realSeconds(seconds) t.frames(math.floor(seconds * 60 + 0.5)) end

local function parts(view, name, kind)
  local holon = view.ViewGoRoot.transform:Find(name).holon
  return holon:GetComponent(kind), holon
end

views.case("a cool-down sweep shows the seconds left or passed, or the charges", "FillView", function(view)
  local sweep = view:GetImageCDTool("Cd")
  local image, label = sweep.image, sweep.ShowCD
  local function sample(seconds)
    realSeconds(seconds)
    return label.text
  end

  view:SetImageCDByName("Cd", 6, false, 4, 1, 3)
  t.deep({ label.text, sample(1), sample(2), sample(2), sample(1.5) }, { "3/3", "3/3", "2/3", "1/3", "0/3" })
  t.equal(image.fillAmount, 0)
  t.equal(image.fillMethod, 4)

  sweep:CanShowCD(true)
  sweep:SetCountDownPostfix("s")
  sweep:SetEndCD(10)
  t.deep({ label.text, sample(1.5), sample(9) }, { "10s", "9s", "0s" })
  t.equal(image.fillAmount, 0)
  sweep:CanShowCD(true, false)
  sweep:SetCountDownPostfix(nil)
  sweep:SetEndCD(2.5)
  t.deep({ label.text, sample(1.2), sample(1.5) }, { "0", "1", "2.5" })

  sweep:SetEndCD(5, true, 4, 0.8)
  t.equal(image.fillAmount, 0)
  realSeconds(2.5)
  t.near(image.fillAmount, 0.3, 0.02)
  realSeconds(3)
  t.near(image.fillAmount, 0.8)
  sweep:SetEndCD(5)
  view:StopImageCDAnimByName("Cd", 1)
  realSeconds(1)
  t.equal(image.fillAmount, 1)

  -- No total: the sweep ends at once, empty.
  sweep:SetEndCD(0)
  t.equal(image.fillAmount, 0)
  t.raises("", view.SetImageCDAtTimeByOrgin, view, "Plain", "", 0, 1, 0, 0, 1)
end)

views.case("a value bar slides down, jumps up, and moves its marker", "FillView", function(view)
  local bar = parts(view, "Mp", "AutoPlayMpImageCD")
  local begin, finish, marker = bar.imageBegin, bar.imageEnd, bar.obj
  view:SetMpByOrgin("Mp", "", 2, 40, 100, 100, 200, 0, 1, true)
  t.deep({ begin.fillAmount, finish.fillAmount, bar.ShowText.text }, { 1, 1, "40/100" })
  realSeconds(1)
  t.near(begin.fillAmount, 0.7, 0.02)
  t.near(marker.transform.localPosition.x, 140, 4)
  t.ok(marker.active)
  t.equal(finish.fillAmount, 1)
  realSeconds(1.1)
  t.near({ begin.fillAmount, finish.fillAmount }, { 0.4, 0.4 })
  t.ok(not marker.active)

  view:SetMpByOrgin("Mp", "", 2, 70, 40, 100, 200, 0, 1, false)
  t.near({ begin.fillAmount, finish.fillAmount }, { 0.7, 0.7 })
  t.equal(bar.ShowText.text, "40/100")
end)

views.case("a progress fill shows the time left, and an open fill grows without end", "FillView", function(view)
  local progress = parts(view, "Progress", "PlayImageFillAmount")
  local image = progress.image
  view:SetImageCDAtTimeByOrgin("Progress", "", 30, 60, Clock.realTime, 0, 0.9)
  realSeconds(0.5)
  t.near(image.fillAmount, 0.5 + 0.5 / 60, 0.002)
  t.equal(progress.ShowTime.text, "00:00:29")
  realSeconds(30)
  t.near(image.fillAmount, 0.9)
  t.equal(progress.ShowTime.text, "00:00:00")

  local sliced = parts(view, "Sliced", "PlayImageFillAmount")
  t.near(sliced.image.transform.sizeDelta.x, 0)
  sliced:SetFilText(15, 60, Clock.realTime)
  sliced:UpdateShow()
  t.near(sliced.image.transform.sizeDelta.x, 50)

  view:SetImageCDFillByOrgin("Progress", "", 0, Clock.realTime + 10, Clock.realTime, 0, 1, 0)
  realSeconds(5)
  t.near(image.fillAmount, 0.5, 0.01)
  realSeconds(10)
  t.equal(image.fillAmount, 1)
  -- Equal clock values: any fill will do, but a number.
  progress:SetFillaMount(0, 0, 0)
  progress:UpdateShow()
  t.ok(image.fillAmount >= 0 and image.fillAmount <= 1)
end)

views.case("a timed fill runs on game time once each time it is enabled", "FillView", function(view)
  local rotate, holon = parts(view, "Rotate", "ImageRotateByTime")
  local image = holon:GetComponent("Image")
  local called, calls = t.spy()
  rotate.rotationCallBack = called
  holon:SetActive(false)
  holon:SetActive(true)
  Clock.scale = 0.5
  t.seconds(2.5)
  Clock.scale = 1
  t.near(image.fillAmount, 0.5, 0.02)
  t.seconds(2.6)
  t.equal(#calls, 1)
  t.equal(image.fillAmount, 0)
  t.equal(rotate.isExcute, false)
  t.seconds(1)
  t.equal(image.fillAmount, 0)
  holon:SetActive(false)
  holon:SetActive(true)
  t.seconds(5.1)
  t.equal(#calls, 1)
end)

views.case("the recording fill empties over its time and then stops the recording", "FillView", function(view)
  local _, holon = parts(view, "Voice", "ImageRotationByTime")
  local image = holon:GetComponent("Image")
  local stopped, calls = t.spy()
  GameVoiceSDK = { ForceStopRecordOperator = stopped }
  holon:SetActive(false)
  holon:SetActive(true)
  t.seconds(0.25)
  t.near(image.fillAmount, 0.75, 0.02)
  t.seconds(1)
  t.deep(calls, { { "over" } })
  t.equal(image.fillAmount, 0)
end)
