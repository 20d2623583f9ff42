local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

views.screen("EventView", {
  element("Ok", { { kind = "Image" }, { kind = "Button" }, box("Dot", 0, 0, 20, 20, { { kind = "Image" } }) }),
  box("Pad", 300, 0, 200, 200, { { kind = "Image" } }),
  box("Entry", 0, 200, 200, 40, { { kind = "Image" }, { kind = "InputField", textComponent = "Entry/Label" },
    element("Label", { { kind = "Text" } }) }),
  box("Scroll", 0, -250, 100, 100,
    { { kind = "ScrollRect", content = "Scroll/Content" }, box("Content", 0, 0, 100, 300) }),
  box("Controls", -400, 0, 10, 10, {
    element("Toggle", { { kind = "Toggle", isOn = false } }),
    element("Slider", { { kind = "Slider" } }),
    element("Bar", { { kind = "Scrollbar" } }),
    element("Field", { { kind = "InputField" } }),
    element("Menu",
      { { kind = "Dropdown", captionText = "Controls/Menu/Caption" }, element("Caption", { { kind = "Text" } }) }),
  }),
})

views.case("a button handler gets the view, the object and itself, once for each binding", "EventView", function(view)
  local handler, calls = t.spy()
  view:AddButtonOnClickByName("Ok", handler)
  view:AddButtonOnClickByOPath("", "Ok", handler)
  view:ClearFuncEvent("Ok", handler)
  view:ExecuteDefaultClickByGoName("Ok")
  t.equal(#calls, 2)
  t.click(640, 360)
  t.equal(#calls, 4)
  t.deep(calls[4], { view, view:GetHolon("Ok"), handler })
end)

views.case("value handlers get the new value", "EventView", function(view)
  local handler, calls = t.spy()
  local function expect(name, ...) t.deep(table.remove(calls), { view, view:GetHolon("Controls/" .. name), ... }) end
  view:AddValueChangedByName("Toggle", handler)
  view:ExecuteDefaultClickByOrgin("Controls", "Toggle")
  expect("Toggle", true)
  view:SliderAddOnValueChangedByPath("Controls/Slider", handler)
  view:GetSliderByName("Slider").value = 0.5
  expect("Slider", 0.5)
  view:ScrollbarAddOnValueChanged(view:GetHolon("Controls/Bar"), handler)
  view:GetScrollbarByName("Bar").value = 0.25
  expect("Bar", 0.25)
  view:InputFieldAddOnValueChanged("Field", handler)
  view:GetInputFieldByName("Field").text = "hi"
  expect("Field", "hi")
  view:DropdownAddOnValueChanged("Menu", handler)
  view:SetDropdownOptions("Menu", { "a", "b", "c" }, 2)
  expect("Menu", 2, "c")
  t.equal(#calls, 0)

  t.raises("", view.SetDropdownOptions, view, "Menu", { "x" }, 1)
  t.equal(#view:GetDropdownByName("Menu").options, 1)
end)

views.case("a scroll view reports its position, and a field the end of an edit", "EventView", function(view)
  local handler, calls = t.spy()
  view:ScrollRectAddOnValueChangedByName("Scroll", handler)
  view:GetScrollRectByName("Scroll").verticalNormalizedPosition = 0.25
  t.frames(2)
  t.near(table.remove(calls)[3].y, 0.25)

  view:InputFieldAddonEndEditByName("Entry", handler)
  t.click(640, 160)
  t.text("你好")
  t.key("Return")
  t.deep(table.remove(calls), { view, view:GetHolon("Entry"), "你好" })
end)

views.case("the relay passes on a drag", "EventView", function(view)
  local seen = {}
  for _, kind in ipairs { "PointerEnter", "PointerDown", "BeginDrag", "EndDrag", "PointerUp" } do
    view["AddOn" .. kind .. "ByName"](view, "Pad", function(owner, holon, data)
      t.ok(owner == view and holon.name == "Pad")
      seen[#seen + 1] = kind .. "@" .. data.position.x
    end)
  end
  t.drag(900, 360, 980, 360, 1)
  t.equal(table.concat(seen, " "), "PointerEnter@900 PointerDown@900 BeginDrag@980 PointerUp@980 EndDrag@980")
end)

views.case("relay lists are live, and the action comes last", "EventView", function(view)
  local pad, order = view:GetHolon("Pad"), ""
  local function note(letter) return function() order = order .. letter end end
  local twice = note("a")
  NVUIEventListener.AddOnClick(view, pad, twice)
  NVUIEventListener.AddOnClick(nil, pad, twice)
  local relay = NVUIEventListener.Get(nil, pad)
  t.equal(relay.ViewScript, view)
  relay.onClick = note("z")
  local function once()
    view:AddClick(pad, note("b"))
    NVUIEventListener.RemoveOnClick(view, pad, twice)
  end
  relay:OnPointerClick(nil)
  t.equal(order, "aaz")
  view:AddClick(pad, once)
  view:AddClick(pad, note("skipped"))
  view:ExecuteRectTransformClick(pad.transform)
  t.equal(order, "aazaabz")
  view:ClearFuncEvent("Pad", once)
  t.equal(#relay.onClickFunctions, 3)

  view:InstantiateHolon("Pad", "", "Copy", true)
  t.equal(#NVUIEventListener.Get(nil, view:GetHolon("Copy")).onClickFunctions, 0)
end)

views.case("an error ends one dispatch and no more", "EventView", function(view)
  local later, calls = t.spy()
  view:AddClickHolonByName("Pad", function() error("boom") end)
  view:AddClickHolonByName("Pad", later)
  t.logs("boom", t.click, 940, 360)
  view:ExecuteDefaultClickByGoName("Pad")
  t.raises("boom", view.ExecuteDefaultClickByOrgin, view, "Pad", "")
  t.equal(#calls, 0)
end)

views.case("bad bindings are logged and never raised", "EventView", function(view)
  local pad, handler = view:GetHolon("Pad"), function() end
  t.allowError("GetComponentByName Error")
  for _, bad in ipairs {
    { "can not find Button in func AddClick", "AddClick", pad },
    { "go == null || luafunc == null", "AddOnDrop", pad },
    { "can not find go or luafunc = null , By AddOnEndDrag", "AddOnEndDrag", pad },
    { "Can not find the Transform in this path :x", "AddOnMoveByPath", "x", handler },
    { "Can not find Button:Pad by func AddClickByName", "AddButtonOnClickByName", "Pad", handler },
    { "Can not find the Transform  :x", "AddOnPointerEnterByName", "x", handler },
    { "Can not find the Transform :x", "AddOnPointerExitByName", "x", handler },
    { "can not find Button: in func AddValueChanged", "AddButtonOnClick", nil, handler },
    { "luafunc == null,Pad in func AddValueChanged", "AddButtonOnClick", pad },
    { "Can not find the ScrollBar in this path :x", "ScrollbarAddOnValueChangedByPath", "x", handler },
    { "Can not find the InputField in this path :x", "InputFieldAddonEndEditByPath", "x", handler },
  } do
    t.logs(bad[1], view[bad[2]], view, bad[3], bad[4])
  end
  view:AddButtonOnClick(pad, handler)
  view:DropdownAddOnValueChanged(nil, handler)
  local loading = ViewScript.New("EventView", 4)
  t.logs("in this path :Ok", loading.AddClickByPath, loading, "Ok", handler)
  loading:Hide()
end)

t.case("a view reopened at once keeps its bindings when the old root goes", function()
  local handler, calls = t.spy()
  EventView = { Init = function(view) view:AddButtonOnClickByName("Ok", handler) end }
  views.open("EventView"):Hide()
  local view = views.open("EventView")
  t.seconds(0.4)
  t.click(640, 360)
  t.equal(#calls, 1)
  EventView = {}
  view:Hide()
end)

t.case("a destroyed root lets go of its view and its functions", function()
  local alive = setmetatable({}, { __mode = "k" })
  local function bindAndClose(view)
    local function handler() return view end
    alive[view], alive[handler] = true, true
    view:AddButtonOnClickByName("Ok", handler)
    view:AddClickByName("Ok", handler)
    view:Hide()
  end
  bindAndClose(views.open("EventView"))
  t.seconds(0.4)
  collectgarbage()
  collectgarbage()
  t.equal(next(alive), nil)
end)

views.case("the trigger listener follows presses on the whole screen", "EventView", function(view)
  local listener, state, clicked = EventTriggerListener.Get(view:GetHolon("Ok")), nil, nil
  listener.onPress = function() state = "press" end
  listener.onLoosen = function() state = "loosen" end
  listener.onClick = function(holon) clicked = holon.name end
  t.frames(2)
  t.equal(state, "loosen")
  t.input("down 5 5")
  t.frames(2)
  t.equal(state, "press")
  t.input("up 5 5")
  t.frames(2)
  t.equal(state, "loosen")
  t.click(640, 360)
  t.equal(clicked, "Dot")
end)
