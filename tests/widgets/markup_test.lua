local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

local folder = "res/android/resources/ui/"
t.atlas("shareatlas", { red = { 40, 30, "FF0000" }, green = { 20, 10, "00FF00" } })
t.atlas("iconatlas", { blue = { 24, 16, "0000FF" } })
t.bundle(folder .. "gold.kui", { { "gold.json", box("gold", 0, 0, 10, 10, { { kind = "Image" } }) } })

views.screen("MarkupView", {
  element("Image", { { kind = "Image" } }),
  element("BreathingImage", { { kind = "Image", color = { 0, 0, 1, 1 } } }),
  element("Label", { { kind = "Text" }, { kind = "ContentSizeFitter", horizontalFit = 2, verticalFit = 2 } }),
  element("GLabel", { { kind = "Text" } }),
  box("AButton", 0, 0, 100, 40, {
    { kind = "Image", color = { 0, 0, 0, 1 } }, { kind = "Button", targetGraphic = "AButton" },
    element("_Text", { { kind = "Text" } }),
  }),
  box("ItemBox", 0, 0, 60, 60, {
    { kind = "Image", color = { 1, 1, 1, 1 } },
    element("_Num", { { kind = "Text" } }), element("_Icon", { { kind = "Image" } }),
    element("_Lock", { { kind = "Image" } }),
  }),
  element("CountDown", { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "CountDown" } }),
  element("InlineText", { { kind = "InlineText" } }),
  t.node("Panel", { { kind = "RectTransform" } }),
})

views.screen("BareView", { t.node("Panel", { { kind = "RectTransform" } }) })

local function build(view, markup, parent) HtmlUIHelper.CreateView(view, parent or "Panel", markup) end
local function panel(view) return view.ViewGoRoot.transform:Find("Panel") end
local function child(view, path) return panel(view):Find(path) end
-- The values that markup stores on the view are for its updates alone, so tests find the elements by place.
local function nth(view, index, kind)
  local element = panel(view):GetChild(index)
  return kind and element:GetComponent(kind) or element
end

-- Records the calls of the click table by function name.
local function scriptLogic()
  local calls = {}
  ScriptLogic = {}
  for _, name in ipairs { "OnButtonClick", "OnItemBoxClick", "OnItemIdUpdate" } do
    ScriptLogic[name] = function(...) calls[#calls + 1] = { name, ... } end
  end
  return calls
end

local function hasColor(shot, left, top, width, height, channel)
  for y = top, top + height, 2 do
    for x = left, left + width, 2 do
      local pixel = { shot:pixel(x, y) }
      if pixel[channel] > 200 and pixel[1] + pixel[2] + pixel[3] < 320 then return true end
    end
  end
  return false
end

views.case("markup builds labels, buttons and item boxes that report their clicks", "MarkupView", function(view)
  local calls = scriptLogic()
  build(view, [[<View>
    <Label text="{color=#FF0000FF}hi{/color}" y="150" size="30"/>
    <AButton var="ok" x="-200" label="OK"/>
    <ItemBox var="i" itemId="7" itemLock="1" x="200" num="5"/>
    <LinkButton var="link" y="-150" label="go" size="20"/>
  </View>]])
  t.deep(calls, { { "OnItemIdUpdate", "7", child(view, "7") } })
  t.frames(2)
  t.ok(hasColor(t.screenshot("markup"), 610, 190, 60, 40, 1), "a red label")

  t.click(640 - 200, 360)
  t.click(640 + 200, 360)
  t.deep(calls[2], { "OnButtonClick", "ok" })
  t.deep(calls[3], { "OnItemBoxClick", "7", true })

  HtmlUIHelper.UpdateUI(view, [[<i itemId="8" itemLock="0"/>]], 10, -5)
  t.near(child(view, "8").localPosition, { 210, -5, 0 })
  t.deep(calls[4], { "OnItemIdUpdate", "8", child(view, "8") })
  t.click(640 + 205, 360)
  t.deep(calls[5], { "OnItemBoxClick", "8", false })
  t.click(640, 360 + 150)
  t.deep(calls[6], { "OnButtonClick", "link" })
  t.equal(child(view, "link"):GetComponent("InlineText").fontSize, 20)
  t.equal(child(view, "ok/_Text"):GetComponent("Text").text, "OK")
  t.equal(child(view, "8/_Num"):GetComponent("Text").text, "5")
end)

views.case("attributes read as their forms say", "MarkupView", function(view)
  scriptLogic()
  build(view, [[<View>
    <Image var="a" x="12" pivot="TL"/>
    <Image var="b" x="ten" y="-4" pivot="tl" width="30"/>
    <Image var="c" visible="TRUE" url="green" height="7" width="+9 "/>
    <Image var="d" visible="1" imageType="3" color="00FF0080" raycastHit=" False "/>
    <!-- a note -->
    <BImage var="e"/>
    <Label var="f" text="{b}x{/b}" bold="TRUE" wordWrap="true" width="80" color="0000FF"/>
    <TimerLabel var="g" autoHide="true"/>
    <Deco var="h" x="5" y="6" scaleY="2" pivot="tl"/>
    <Box var="k"><Box var="l"><Image var="m" x="3"/></Box></Box>
    <Image var="a" x="99"/>
  </View>]])
  local function at(index, kind) return nth(view, index, kind or "RectTransform") end
  HtmlUIHelper.UpdateUI(view, [[<a color="FF0000"/>]], 0, 0)
  t.near(at(9, "Image").color, { 1, 0, 0, 1 })
  t.near(at(0, "Image").color, { 1, 1, 1, 1 })
  t.near(at(9).localPosition, { 99, 0, 0 })
  t.near(at(0).localPosition, { 12, 0, 0 })
  t.near(at(0).pivot, { 0.5, 0.5 })
  t.near(at(1).localPosition, { 0, -4, 0 })
  t.near(at(1).pivot, { 0, 1 })
  t.near(at(1).sizeDelta, { 30, 0 })
  t.near(at(2).sizeDelta, { 9, 7 })
  t.ok(at(2).holon.active)
  local d = at(3, "Image")
  t.ok(not d.holon.active)
  t.equal(d.type, 3)
  t.near(d.color, { 0, 1, 0, 128 / 255 })
  t.equal(d.raycastTarget, false)
  t.near(at(4, "Image").color, { 0, 0, 1, 1 })

  local f = at(5, "Text")
  t.equal(f.text, "<b>x</b>")
  t.equal(f.fontStyle, 1)
  t.equal(f.horizontalOverflow, 0)
  t.near(f.transform.sizeDelta.x, 80)
  t.equal(f.holon:GetComponent("ContentSizeFitter").horizontalFit, 0)
  t.equal(f.holon:GetComponent("ContentSizeFitter").verticalFit, 2)

  local g = at(6, "AutoCountDownLabel")
  t.equal(g.enabled, false)
  t.equal(g.autoHide, false)

  local h = nth(view, 7)
  t.equal(h.name, "DecoParent")
  t.near(h.localPosition, { 5, 6, 0 })
  t.near(h.localScale, { 1, 2, 1 })
  local inner = nth(view, 8):GetChild(0):GetChild(0)
  t.near(inner.localPosition, { 3, 0, 0 })
  t.equal(nth(view, 8).name, "box")

  -- Scripts hold no markup nodes, so the helpers' node arguments arrive as nil.
  HtmlUIHelper.ApplyVisible(d.holon, nil)
  t.ok(d.holon.active)
  HtmlUIHelper.ApplyImageSprite(d, nil, nil)
  HtmlUIHelper.AddParam(view, nil, d)
  t.equal(d.sprite, nil)
end)

views.case("an image without a size takes its sprite's native size, also when it arrives later", "MarkupView",
  function(view)
    build(view, [[<View><Image var="a" url="blue" atlas="iconatlas.kui"/><Image var="b"/></View>]])
    local image = nth(view, 0, "Image")
    t.wait(function() return image.sprite.name == "blue" end, "the sprite")
    t.near(image.transform.sizeDelta, { 24, 16 })
  end)

views.case("a failing element keeps what was built before it", "MarkupView", function(view)
  t.raises("imageType", build, view, [[<View>
    <Image var="a"/><Image var="b"/><Image var="c" width="5" imageType="sliced"/><Image var="d"/>
  </View>]])
  t.equal(panel(view).childCount, 3)
  t.near(nth(view, 2).sizeDelta, { 5, 0 })

  -- Bad texts build nothing and raise nothing; a wrong root, a missing container or template do.
  for _, markup in ipairs { "<View><Image/>", "", "<View/><View/>", "plain text",
    string.rep("<Box>", 5000) .. string.rep("</Box>", 5000), string.rep("\255<", 100000) } do
    build(view, markup)
  end
  t.equal(panel(view).childCount, 3)
  t.raises("View", build, view, "<Panel><Image/></Panel>")
  t.raises("", HtmlUIHelper.CreateView, {}, "Panel", "<View/>")
  local bare = views.open("BareView")
  t.raises("template \"Image\"", build, bare, "<View/>")
  bare:Hide()
  t.raises("content size fitter", build, view, [[<View><GLabel height="10"/></View>]])
  local calls = scriptLogic()
  build(view, [[<View><ItemBox itemId="top"/></View>]], "Nowhere")
  local top = calls[1][3]
  t.equal(top.parent, nil)
  top.holon:SetActive(false)
end)

views.case("a count-down from markup counts, and updates restart or stop it", "MarkupView", function(view)
  build(view, [[<View>
    <TimerLabel var="down" time="3725"/>
    <TimerLabel var="cn" time="90061" fmt="3"/>
    <TimerLabel var="idle"/>
  </View>]])
  t.equal(nth(view, 0, "Text").text, "01:02:05")
  t.equal(nth(view, 1, "Text").text, "1天1小时1分1秒")
  local idle = nth(view, 2, "AutoCountDownLabel")
  HtmlUIHelper.UpdateUI(view, [[<idle time="30"/>]], 0, 0)
  t.equal(idle.text.text, "00:00:30")
  t.seconds(0.8)
  t.equal(idle.text.text, "00:00:29")
  HtmlUIHelper.UpdateUI(view, [[<idle time="soon"/>]], 0, 0)
  HtmlUIHelper.UpdateUI(view, [[<idle stopTimer="{b}done{/b}"/>]], 0, 0)
  t.equal(idle.text.text, "<b>done</b>")
  t.seconds(1)
  t.equal(idle.text.text, "<b>done</b>")
end)

views.case("updates change the stored elements of their kinds", "MarkupView", function(view)
  local calls = scriptLogic()
  build(view, [[<View>
    <Label var="label" x="5" text="a"/>
    <AButton var="button"/>
    <ItemBox var="item" itemId="1"/>
    <Box var="box"><Image var="inner"/></Box>
    <Deco var="deco"/>
  </View>]])
  local update = function(markup, x, y) HtmlUIHelper.UpdateUI(view, markup, x or 0, y or 0) end
  update([[<label text="b" color="FF0000"/>]], 10, 0)
  local label = nth(view, 0, "Text")
  t.equal(label.text, "b")
  t.near(label.transform.localPosition, { 5, 0, 0 })
  t.near(label.color, { 1, 0, 0, 1 })
  update([[<button visible="false"/>]])
  t.ok(not nth(view, 1).holon.active)
  update([[<item url="blue" atlas="iconatlas.kui" num="{b}2{/b}"/>]], 1, 2)
  update([[<item/>]], 1, 2)
  local item = nth(view, 2)
  t.near(item.transform.localPosition, { 2, 4, 0 })
  t.equal(item.transform:Find("_Num"):GetComponent("Text").text, "<b>2</b>")
  t.wait(function() return item.transform:Find("_Icon"):GetComponent("Image").sprite.name == "blue" end, "the icon")
  update([[<box url="blue" itemId="named"/>]], 0, 3)
  t.equal(nth(view, 3).name, "named")
  t.near(nth(view, 3).localPosition, { 0, 3, 0 })
  t.near(nth(view, 3):GetChild(0).localPosition, { 0, 0, 0 })
  update([[<deco text="x" visible="false"/>]])
  t.ok(not nth(view, 4).holon.active)
  local before = #calls
  update([[<nothing text="x"/>]])
  update([[<?xml version="1.0"?><!-- c --><label text="c"/>]])
  t.equal(label.text, "c")
  t.equal(#calls, before)

  t.logs("xml load Error! ex:", HtmlUIHelper.UpdateUI, view, "<label", 0, 0)
  t.logs("HtmlUIHelper UpdateUI Error! script is null", HtmlUIHelper.UpdateUI, nil, "<label/>", 0, 0)
end)

views.case("markup from other players draws or fails cleanly, whatever its numbers", "MarkupView", function(view)
  scriptLogic()
  t.allowError("not contains sprite:[]")
  build(view, [[<View>
    <Image imageType="99" width="2000000000" height="-2000000000" x="2147483647" y="-2147483648"/>
    <Image imageType="2" url="green" width="1000000" height="1000000" color="ZZ"/>
    <Label text="x" size="2000000000" width="-5" color="FFFFFFFFFFFFFFFFFF"/>
    <Label text="y" size="-7"/>
    <Deco scaleX="1e38" scaleY="NaN" x="99999999999999999999"/>
    <TimerLabel time="1e30" fmt="-3"/>
    <TimerLabel time="-1e30" fmt="5"/>
    <ItemBox itemId="" num="{{{{" url=""/>
  </View>]])
  t.frames(3)
  t.screenshot("hostile")
  t.equal(panel(view).childCount, 8)
  t.equal(nth(view, 5, "Text").text, "9223372036854775807")
  t.equal(nth(view, 6, "Text").text, "0小时0分0秒")
end)

views.case("cut and changed markup builds what it can, or fails cleanly", "MarkupView", function(view)
  scriptLogic()
  t.allowError("xml load Error!")
  t.allowError("not contains sprite:")
  math.randomseed(6101)
  local whole = [[<View><Label text="{color=#FF0000FF}hi{/color}" y="150" size="30"/>]] ..
    [[<AButton var="ok" x="-200" label="OK"/><ItemBox var="i" itemId="7" itemLock="1" x="200" num="5"/>]] ..
    [[<Box var="k"><Image var="m" x="3" url="green" color="00FF0080"/></Box><TimerLabel var="g" time="30" fmt="1"/>]] ..
    [[<!-- note --><LinkButton var="link" y="-150" label="go" size="20"/></View>]]
  local pieces = { "<", ">", "/", "=", '"', "'", "&", "&#0;", "&#xFFFFFFFF;", "{", "}", "\0", "\255", " ", "-", "9e99" }
  for at = 1, #whole do
    local changed = whole:sub(1, at - 1) .. pieces[math.random(#pieces)] .. whole:sub(at + 1)
    for _, markup in ipairs { whole:sub(1, at), changed } do
      pcall(build, view, markup)
      pcall(HtmlUIHelper.UpdateUI, view, markup, 0, 0)
    end
    if at % 40 == 0 then t.frames(1) end
  end
  t.frames(2)
  t.screenshot()
  t.ok(panel(view).childCount > 500, "most of them built something")
end)
