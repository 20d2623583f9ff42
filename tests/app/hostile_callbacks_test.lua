-- The callbacks of views and their widgets, handed to hostile handlers.
local t = require "testing"
local views = require "ui.views"
local stage = require "ui_bridge.controls.stage"
local hostile = require "app.hostile"
local box, element = views.box, views.element
local node, at, image, stretched, label = t.node, stage.at, stage.image, stage.stretched, stage.label
local closeView, killElement = hostile.closeView, hostile.killElement

t.atlas("shareatlas", { red = { 8, 8, "FF0000" } })

views.screen("Prey", {
  element("Ok", { { kind = "Image" }, { kind = "Button" } }),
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
  box("Down", -300, 200, 300, 40, { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "Down" } }),
  box("Up", -300, 150, 300, 40, { { kind = "Text" }, { kind = "AutoIncreasesTimeLabel" } }),
  box("Spin", -300, -150, 40, 40, { { kind = "Image" }, { kind = "SimpleCurveTweenCurve", Loop = false },
    { kind = "SimpleCurveTweenMove", Curve = "Spin", ["end"] = { 10, 0, 0 } } }),
  element("Fight", {
    active = false,
    { kind = "Text" },
    { kind = "CanvasGroup" },
    { kind = "FightFloating", floatingtext = "Fight", tsfCanvasGroup = "Fight" },
  }),
  t.node("Panel", { { kind = "RectTransform" } }),
  t.node("Board", { { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 1 }, sizeDelta = { 0, 0 } },
    { kind = "InlineManager" },
    box("Link", -400, 250, 300, 40, { { kind = "InlineText", fontSize = 30, color = { 1, 1, 1, 1 } } }) }),
  -- The templates of markup.
  box("Image", -600, -300, 10, 10, { { kind = "Image" } }),
  box("BreathingImage", -600, -300, 10, 10, { { kind = "Image" } }),
  box("Label", -600, -300, 10, 10, { { kind = "Text" } }),
  box("GLabel", -600, -300, 10, 10, { { kind = "Text" } }),
  box("AButton", -600, -300, 100, 40, { { kind = "Image" }, { kind = "Button", targetGraphic = "AButton" },
    element("_Text", { { kind = "Text" } }) }),
  box("ItemBox", -600, -300, 60, 60, { { kind = "Image" }, element("_Num", { { kind = "Text" } }),
    element("_Icon", { { kind = "Image" } }), element("_Lock", { { kind = "Image" } }) }),
  box("CountDown", -600, -300, 10, 10, { { kind = "Text" }, { kind = "AutoCountDownLabel", text = "CountDown" } }),
  box("InlineText", -600, -300, 10, 10, { { kind = "InlineText" } }),
  -- A list of cells 40 high in a view 200 high, at the top right.
  node("Rows", { at(1000, 300, 200, 200), image(0.5, 0.5, 0.5),
    { kind = "CarouselVerticalScrollRect", content = "Rows/Viewport/Content", viewport = "Rows/Viewport",
      vertical = true, horizontal = false, cloneSource = "Rows/Cell" },
    node("Viewport", { stretched(), { kind = "RectMask2D" }, node("Content", {
      { kind = "RectTransform", anchorMin = { 0, 1 }, anchorMax = { 1, 1 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 0 } },
      { kind = "VerticalLayoutGroup", childForceExpandHeight = false }, { kind = "ContentSizeFitter", verticalFit = 2 } }) }),
    node("Cell", { active = false, at(0, 0, 200, 40), image(1, 1, 1),
      { kind = "LayoutElement", preferredWidth = 200, preferredHeight = 40 }, { kind = "ScrollIndexCallback" },
      node("Label", { stretched(), label() }) }) }),
  -- Twelve items at four a page, at the bottom left.
  node("Book", { at(20, 500, 200, 200), image(0.5, 0.5, 0.5),
    { kind = "ScrollRect", content = "Book/Content", vertical = false, inertia = false },
    { kind = "FlipPageLayout", ItemCount = 12, pageCount = 4 },
    node("Content", { at(0, 0, 600, 200), image(1, 1, 1) }) }),
})
-- A view for its life cycle alone.
views.screen("PreyLife", { element("Face", { { kind = "Image" } }) })

-- Widgets that call back, each in its own corner.
local function dropdown(name, x, y)
  local list = { kind = "RectTransform", anchorMin = { 0, 0 }, anchorMax = { 1, 0 }, pivot = { 0.5, 1 }, sizeDelta = { 0, 150 } }
  local item = name .. "/Template/Viewport/Content/Item"
  return node(name, { at(x, y, 200, 30), image(1, 1, 1),
    { kind = "Dropdown", template = name .. "/Template", captionText = name .. "/Caption", itemText = item .. "/Label" },
    node("Caption", { stretched(-10), label() }),
    node("Template", { list, image(0, 1, 0), node("Viewport", { stretched(), node("Content", { at(0, 0, 200, 30),
      node("Item", { at(0, 0, 200, 30), { kind = "Toggle", graphic = item .. "/Mark" },
        node("Mark", { at(180, 10, 10, 10), image(0, 0, 1) }), node("Label", { stretched(-10), label() }) }) }) }) }) })
end

local function hidden(element)
  element.active = false
  return element
end

views.screen("PreyWidgets", {
  dropdown("Pick", 100, 100),
  node("Pages", { at(700, 100, 200, 200), image(0.5, 0.5, 0.5),
    { kind = "ScrollRect", content = "Pages/Content", vertical = false, inertia = false },
    { kind = "GridScrollRectHelper", srect = "Pages", LayoutTransform = "Pages/Content", ItemBlueprint = "Cell",
      PageToggleGroup = "Dots", toggleBlueprint = "Dots/Dot" },
    node("Content", { { kind = "RectTransform", anchorMin = { 0, 1 }, anchorMax = { 0, 1 }, pivot = { 0, 1 } },
      { kind = "GridLayoutGroup", cellSize = { 200, 20 } } }) }),
  hidden(node("Cell", { at(0, 0, 200, 20), image(1, 1, 1), { kind = "Griditem" }, node("Label", { stretched(), label() }) })),
  node("Dots", { at(700, 320, 200, 20), { kind = "ToggleGroup" }, { kind = "HorizontalLayoutGroup" },
    node("Dot", { at(0, 0, 20, 20), image(0, 0, 1), { kind = "Toggle" } }) }),
  box("Target", 0, 0, 300, 50, {}),
  hidden(box("Sizer", 0, 0, 100, 80, { { kind = "CopySize", type = 1, target = "Target" } })),
  hidden(box("Spinner", 0, 0, 10, 10, { { kind = "CricleAround", needTime = 0.2 } })),
  box("Floater", 0, -200, 10, 10, { { kind = "Image" }, { kind = "CanvasGroup" },
    { kind = "ImageFloating", floatingtext = "Floater", tsfCanvasGroup = "Floater" } }),
})

local function openPrey()
  local view = views.open("Prey")
  local root = view.ViewGoRoot.transform
  return { view = view, root = root, calls = 0 }
end

-- A site on a fresh view of its own, unless it says otherwise.
local function site(name, definition)
  definition.make = definition.make or openPrey
  hostile.site(name, definition)
end

local function component(state, path, kind) return state.root:Find(path):GetComponent(kind) end

-- The view is shown with an entry tween, so that its end is told too.
for _, entry in ipairs { "Init", "PreShow", "OnShow", "OnTweenComplete", "OnHide", "OnDestory" } do
  site("the view's " .. entry, {
    make = function() return { calls = 0, views = {} } end,
    arm = function(state, callback) PreyLife = { [entry] = callback } end,
    fire = function(state)
      local view = ViewScript.New("PreyLife", 4)
      state.views[#state.views + 1] = view
      view:Show(0.1, 0.5, 0.5, 0, false)
      t.seconds(0.4)
      for _, each in ipairs(state.views) do closeView(each) end
    end,
    kill = function(_, view) view:Hide() end,
    again = function(state, view)
      if entry == "OnHide" or entry == "OnDestory" then
        view:Hide()
      else
        view:Show(0.1, 0.5, 0.5, 0, false)
        state.views[#state.views + 1] = ViewScript.New("PreyLife", 4)
      end
    end,
    -- A raising OnHide leaves its view open, as any Hide that fails half way does.
    clean = function(state)
      PreyLife = {}
      for _, view in ipairs(state.views) do closeView(view) end
    end,
  })
end

site("a button's click", {
  arm = function(state, callback) state.view:AddButtonOnClickByName("Ok", callback) end,
  fire = function() t.click(640, 360) end,
  kill = killElement("Ok"),
  again = function(state) state.view:ExecuteDefaultClickByGoName("Ok") end,
})

site("a relayed press", {
  arm = function(state, callback)
    state.view:AddOnPointerDownByName("Pad", callback)
    state.view:AddClickHolonByName("Pad", callback)
  end,
  fire = function() t.click(940, 360) end,
  kill = killElement("Pad"),
  again = function(state) state.view:ExecuteDefaultClickByGoName("Pad") end,
})

site("a trigger listener's click", {
  arm = function(state, callback)
    local listener = EventTriggerListener.Get(state.view:GetHolon("Ok"))
    listener.onClick, listener.onPress, listener.onLoosen = callback, callback, callback
  end,
  fire = function()
    t.frames(2)
    t.click(640, 360)
  end,
  kill = killElement("Ok"),
  again = function(state) EventTriggerListener.Get(state.view:GetHolon("Ok")).onClick = nil end,
})

site("a toggle's change", {
  arm = function(state, callback) state.view:AddValueChangedByName("Toggle", callback) end,
  fire = function(state) state.view:ExecuteDefaultClickByOrgin("Controls", "Toggle") end,
  kill = killElement("Controls/Toggle"),
  again = function(state) state.view:ExecuteDefaultClickByOrgin("Controls", "Toggle") end,
})

site("a slider's change", {
  arm = function(state, callback) state.view:SliderAddOnValueChangedByPath("Controls/Slider", callback) end,
  fire = function(state) state.view:GetSliderByName("Slider").value = 0.5 end,
  kill = killElement("Controls/Slider"),
  again = function(state) state.view:GetSliderByName("Slider").value = 0.75 end,
})

site("a scroll bar's change", {
  arm = function(state, callback) state.view:ScrollbarAddOnValueChanged(state.view:GetHolon("Controls/Bar"), callback) end,
  fire = function(state) state.view:GetScrollbarByName("Bar").value = 0.25 end,
  kill = killElement("Controls/Bar"),
  again = function(state) state.view:GetScrollbarByName("Bar").value = 0.5 end,
})

site("a field's change", {
  arm = function(state, callback) state.view:InputFieldAddOnValueChanged("Field", callback) end,
  fire = function(state) state.view:GetInputFieldByName("Field").text = "hi" end,
  kill = killElement("Controls/Field"),
  again = function(state) state.view:GetInputFieldByName("Field").text = "ho" end,
})

site("a field's end of edit", {
  arm = function(state, callback) state.view:InputFieldAddonEndEditByName("Entry", callback) end,
  fire = function()
    t.click(640, 160)
    t.text("ab")
    t.key("Return")
  end,
  kill = killElement("Entry"),
  again = function(state) state.view:GetInputFieldByName("Entry").text = "cd" end,
})

site("a drop-down's change", {
  arm = function(state, callback) state.view:DropdownAddOnValueChanged("Menu", callback) end,
  fire = function(state) state.view:SetDropdownOptions("Menu", { "a", "b", "c" }, 2) end,
  kill = killElement("Controls/Menu"),
  again = function(state) state.view:SetDropdownOptions("Menu", { "x", "y" }, 1) end,
})

site("a scroll view's move", {
  arm = function(state, callback) state.view:ScrollRectAddOnValueChangedByName("Scroll", callback) end,
  fire = function(state)
    state.view:GetScrollRectByName("Scroll").verticalNormalizedPosition = 0.25
    t.frames(2)
  end,
  kill = killElement("Scroll"),
  again = function(state) state.view:GetScrollRectByName("Scroll").verticalNormalizedPosition = 0.75 end,
})

site("a count-up's end", {
  arm = function(state, callback)
    state.up = component(state, "Up", "AutoIncreasesTimeLabel")
    state.up:SetTimeCallBack(callback)
  end,
  fire = function(state)
    state.up:ShowOnlySeconds(0, 1)
    t.frames(90)
  end,
  kill = killElement("Up"),
  again = function(state) state.up:ShowOnlySeconds(0, 1) end,
})

site("a curve tween's finish", {
  arm = function(state, callback)
    state.curve = component(state, "Spin", "SimpleCurveTweenMove")
    state.curve:AddOnFinish(callback)
  end,
  fire = function(state)
    state.curve:Play()
    t.seconds(1.2)
  end,
  kill = killElement("Spin"),
  again = function(state) state.curve:Play() end,
})

site("a fight text's end", {
  arm = function(state, callback)
    state.fight = component(state, "Fight", "FightFloating")
    state.fight.ViewScript = state.view
    state.fight.CompleteLua = callback
    state.callback = callback
  end,
  fire = function(state)
    state.fight:PlayAnimScale("big", 0.1, Vector3.New(2, 2, 1), 1, false, state.callback, "p")
    t.seconds(0.3)
  end,
  kill = function(state)
    if not state.fight.isDestroyed then pcall(state.fight.Dispose, state.fight) end
    killElement("Fight")(state)
  end,
  again = function(state) state.fight:PlayAnimMove("far", 0.1, Vector3.New(30, 0, 0), 1, true, state.callback, 2) end,
})

site("a markup button's click", {
  arm = function(state, callback)
    ScriptLogic = { OnButtonClick = callback, OnItemBoxClick = callback }
    HtmlUIHelper.CreateView(state.view, "Panel", '<View><AButton var="ok" x="-500" label="OK"/></View>')
    t.frames(2)
  end,
  fire = function() t.click(140, 360) end,
  kill = killElement("Panel"),
  again = function(state)
    HtmlUIHelper.CreateView(state.view, "Panel", '<View><AButton var="ok" x="-500" label="OK"/></View>')
  end,
  clean = function(state)
    ScriptLogic = {}
    closeView(state.view)
  end,
})

site("a chat link's click", {
  arm = function(state, callback)
    state.view:SetInlineTextAsLink("Link", "go", 7)
    state.view:AddInlineTextLinkClick("Link", callback)
    t.frames(2)
  end,
  fire = function()
    t.click(110, 110)
  end,
  kill = killElement("Board/Link"),
  again = function(state) state.view:SetInlineTextAsLink("Link", "again", 8) end,
})

site("a list's cells", {
  arm = function(state, callback)
    local carousel = component(state, "Rows", "CarouselScrollRect")
    state.carousel = carousel
    carousel.OwnerViewScrpt = state.view
    carousel.InitItemCallback = callback
    carousel.UpdataItemCallback = callback
    carousel.totalCount = 30
  end,
  fire = function(state)
    state.carousel:RefillCells()
    t.frames(2)
    if not state.killed then state.carousel:RefreshCells() end
    t.drag(1100, 450, 1100, 300, 5)
  end,
  kill = killElement("Rows"),
  again = function(state) state.carousel:RefillCells() end,
})

site("a book's page turn", {
  arm = function(state, callback)
    state.book = component(state, "Book", "FlipPageLayout")
    state.book:SetOnDragLuaFunction(state.view, callback)
    t.frames(2)
  end,
  fire = function(state)
    state.book:OnNextPage()
    t.seconds(0.5)
    t.drag(150, 600, 60, 600, 5)
    t.seconds(0.5)
  end,
  kill = killElement("Book"),
  again = function(state) state.book:OnFlipPage(2) end,
})

local function openWidgets()
  local view = views.open("PreyWidgets")
  t.input("move 1279 719")
  return { view = view, root = view.ViewGoRoot.transform, calls = 0 }
end

site("a drop-down item's pick", {
  make = openWidgets,
  arm = function(state, callback)
    ViewScriptDropdownHelper.Dropdown_AddOptions_ByName(state.view, "Pick", { "one", "two", "three" })
    state.view:DropdownAddOnValueChanged("Pick", callback)
  end,
  fire = function()
    t.click(200, 115)
    t.click(200, 205)
  end,
  kill = killElement("Pick"),
  again = function(state) state.view:GetDropdownByName("Pick"):Show() end,
})

site("a paged grid's end of drag", {
  make = openWidgets,
  arm = function(state, callback)
    state.view:AddGridScrollRectHelperOnEndDrag("Pages", callback)
    state.view:SetGridScrollItemLayout("Pages", 25, "")
    t.frames(2)
  end,
  fire = function()
    t.input("down 800 200", "move 810 200", "move 690 200", "up 690 200")
    t.seconds(0.5)
  end,
  kill = killElement("Pages"),
  again = function(state) state.view:SetGridScrollItemLayout("Pages", 5, "") end,
})

site("a copied size's change", {
  make = openWidgets,
  arm = function(state, callback)
    state.sizer = state.root:Find("Sizer")
    state.sizer:GetComponent("CopySize"):AddOnResize(callback)
  end,
  fire = function(state)
    state.sizer.holon:SetActive(true)
    t.frames(3)
    if not state.killed then state.root:Find("Target").sizeDelta = Vector2.New(120, 10) end
    t.frames(3)
  end,
  kill = killElement("Sizer"),
  again = function(state)
    state.sizer:GetComponent("CopySize"):AddOnResize(function() end)
    state.root:Find("Target").sizeDelta = Vector2.New(50, 10)
  end,
})

site("a spinner's turn", {
  make = openWidgets,
  arm = function(state, callback)
    state.spinner = state.root:Find("Spinner")
    state.spin = state.spinner.holon:GetComponent("CricleAround")
    state.callback = callback
    state.spin.rotationCallBack = callback
  end,
  fire = function(state)
    state.spinner.holon:SetActive(true)
    t.seconds(0.5)
  end,
  kill = killElement("Spinner"),
  again = function(state)
    state.spin.rotationCallBack = state.callback
    state.spin.enabled = false
    state.spin.enabled = true
  end,
})

site("a floating picture's end", {
  make = openWidgets,
  arm = function(state, callback)
    state.floater = state.root:Find("Floater"):GetComponent("ImageFloating")
    state.floater.ViewScript = state.view
    state.floater.CompleteLua = callback
    state.callback = callback
  end,
  fire = function(state)
    state.floater:PlayAnimScale("grow", 0.1, Vector3.New(2, 2, 1), 1, true, state.callback, 1)
    t.seconds(0.3)
    if not state.killed then state.floater:OnComplete() end
  end,
  kill = function(state)
    pcall(state.floater.Dispose, state.floater)
    killElement("Floater")(state)
  end,
  again = function(state)
    state.floater:PlayAnimMove("move", 0.1, Vector3.New(5, 5, 0), 1, true, state.callback, 2)
  end,
})


-- Outside views.
