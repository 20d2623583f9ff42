local t = require "testing"
local views = require "ui.views"
local node, element = t.node, views.element
local R = ViewScriptRectTransformHelper
local Column, Clip = ViewScriptVerticalLayoutGroupHelper, ViewScriptRectMask2DHelper

t.view("Shapes", {
  { kind = "RectTransform", sizeDelta = { 800, 400 } },
  { kind = "FullScreen" },
  node("Panel", {
    { kind = "RectTransform", sizeDelta = { 800, 400 } },
    node("Box", { { kind = "RectTransform", sizeDelta = { 100, 50 } }, { kind = "Image", color = { 1, 0, 0, 1 } } }),
    node("Other", { { kind = "RectTransform" } }),
  }),
  node("Stack", { { kind = "RectTransform", sizeDelta = { 200, 100 } }, { kind = "VerticalLayoutGroup" }, { kind = "RectMask2D" } }),
  node("Twin", { { kind = "RectTransform", sizeDelta = { 200, 100 } }, { kind = "VerticalLayoutGroup" }, { kind = "RectMask2D" } }),
})

local view
local function open()
  if view then view:Hide() end
  local shown
  Shapes = { OnShow = function() shown = true end }
  view = ViewScript.New("Shapes", 4)
  t.wait(function() return shown end, "the view")
  t.frames(1)  -- the root covers the screen from its first active frame
end

t.case("a vector's family reads and writes one property", function()
  open()
  R.SetRectTransformSizeDelta_X_ByName(view, "Box", 30)
  t.near(R.GetRectTransformSizeDelta_ByPath(view, "Panel/Box"), { 30, 50 })
  R.SetRectTransformSizeDelta_XY_ByOrgin(view, "Panel", "Box", { 1, 2, 3 })
  local size = R.GetRectTransformSizeDelta_XY_ByName(view, "Box")
  t.deep({ #size, size[0], size[1] }, { 2, 1, 2 })
  t.raises("out of bounds", function() return size[2] end)
  R.SetRectTransformPivot_XY_ByName(view, "Other", size)
  t.equal(R.GetRectTransformPivot_Y_ByName(view, "Other"), 2)

  t.raises("out of bounds", R.SetRectTransformSizeDelta_XY_ByName, view, "Box", { 9 })
  t.raises("null reference", R.SetRectTransformSizeDelta_XY_ByName, view, "Box", nil)
  t.near(R.GetRectTransformSizeDelta_ByName(view, "Box"), { 1, 2 })
end)

t.case("arguments are checked before the lookup, and arrays after it", function()
  open()
  t.raises("null reference", R.GetRectTransformPivot_ByName, nil, "Box")
  t.raises("number expected", R.SetRectTransformPivot_X_ByName, view, "nope", {})
  t.raises("no overload for method takes '3' arguments", R.GetRectTransformPivot_ByName, view, "Box", 1)
  t.raises("invalid arguments to method: ViewScriptRectTransformHelper.RectTransform_Translate_ByName",
    R.RectTransform_Translate_ByName, view, "Box", { 1, 2, 3 }, "own")
  t.logs("nope", R.SetRectTransformPivot_XY_ByName, view, "nope", { "short" })
  t.logs("nope", R.RectTransform_Translate_ByName, view, "nope", nil)
  t.equal(t.logs("nope", R.GetRectTransformPivot_X_ByName, view, "nope"), -1)
  t.near(t.logs("nope", R.GetRectTransformRotation_ByName, view, "nope"), { 0, 0, 0, 0 })
  t.equal(t.logs("nope", R.GetRectTransformLocalToWorldMatrix_ByName, view, "nope").m00, 0)
end)

t.case("an element is sized against its parent, and drawn there", function()
  open()
  R.RectTransform_SetInsetAndSizeFromParentEdge_ByName(view, "Box", 1, 10, 100)
  t.near(R.GetRectTransformAnchorMin_ByName(view, "Box"), { 1, 0.5 })
  t.near(R.GetRectTransformAnchoredPosition_ByName(view, "Box"), { -60, 0 })
  local shot = t.screenshot("inset")
  shot:expect(640 + 400 - 15, 360, "FF0000")
  t.ok(shot:pixel(640 + 400 - 5, 360) < 200)

  local corners = Vector3Array.New(4)
  R.RectTransform_GetLocalCorners_ByName(view, "Box", corners)
  t.deep({ corners[0].x, corners[1].y, corners[2].x, corners[3].y }, { -50, 25, 50, -25 })

  R.SetRectTransformAnchorMin_X_ByName(view, "Box", 0)
  R.RectTransform_SetSizeWithCurrentAnchors_ByName(view, "Box", 0, 200)
  t.equal(R.GetRectTransformSizeDelta_X_ByName(view, "Box"), -600)
  t.raises("out of bounds", R.RectTransform_SetSizeWithCurrentAnchors_ByName, view, "Box", 2, 200)
end)

t.case("an element turns and moves in either space", function()
  open()
  R.SetRectTransformEulerAngles_Z_ByName(view, "Box", -90)
  t.equal(R.GetRectTransformEulerAngles_Z_ByName(view, "Box"), 270)
  R.SetRectTransformRight_ByName(view, "Box", Vector3.New(0, 1, 0))
  t.near(R.GetRectTransformUp_ByName(view, "Box"), { -1, 0, 0 })
  t.near(R.GetRectTransformRotation_WXYZ_ByName(view, "Box"):Items(), { 0.7071, 0, 0, 0.7071 }, 0.001)

  R.RectTransform_Translate_ByName(view, "Box", 10, 0, 0, 2)
  R.RectTransform_Translate_ByName(view, "Box", { 1, 0, 0 }, 0)
  R.RectTransform_Translate_ByName(view, "Box", { 2, 0, 0 }, nil)
  t.near(R.GetRectTransformLocalPosition_ByName(view, "Box"), { 3, 10, 0 }, 0.001)
  t.near(R.RectTransform_TransformPoint_Y_ByName(view, "Box", 5, 0, 0), 375, 0.001)
  t.near(R.RectTransform_InverseTransformDirection_ByName(view, "Box", { 0, 1, 0 }), { 1, 0, 0 }, 0.001)

  R.RectTransform_Rotate_ByName(view, "Box", { 0, 0, 1 }, 90)
  t.equal(R.GetRectTransformLocalEulerAngles_Z_ByName(view, "Box"), 180)
  R.RectTransform_LookAt_ByName(view, "Other", { 1000, 360, 0 })
  t.near(R.GetRectTransformForward_ByName(view, "Other"), { 1, 0, 0 }, 0.001)
end)

t.case("the hierarchy changes under the registry", function()
  open()
  local box = R.GetRectTransformTransform_ByName(view, "Box")
  local children, names = R.RectTransform_GetEnumerator_ByName(view, "Panel"), {}
  R.RectTransform_SetSiblingIndex_ByName(view, "Box", 99)
  while children:MoveNext() do names[#names + 1] = children.Current.name end
  t.deep(names, { "Other", "Box" })
  t.raises("out of bounds", R.RectTransform_GetChild_ByName, view, "Panel", 2)

  t.allowError("cycle")
  R.RectTransform_SetParent_ByName(view, "Panel", box)
  t.ok(R.RectTransform_IsChildOf_ByName(view, "Box", R.GetRectTransformTransform_ByName(view, "Panel")))
  R.SetRectTransformParent_ByName(view, "Box", nil)
  t.equal(R.GetRectTransformRoot_ByName(view, "Box"), box)
  t.near(R.GetRectTransformPosition_ByName(view, "Box"), { 640, 360, 0 })
end)

-- The numbers that a host value block or float array holds; vectors and colours are script tables already.
local function numbers(value)
  if type(value) ~= "userdata" then return value end
  local function field(name)
    local found, item = pcall(function() return value[name] end)
    return found and type(item) == "number" and item or nil
  end
  local isArray, items = pcall(function() return value:Items() end)
  if isArray then return items end
  for _, names in ipairs { { "m00", "m01", "m10", "m11", "m22", "m33" }, { "x", "y", "width", "height" }, { "r", "g", "b", "a" },
    { "x", "y", "z", "w" } } do
    if field(names[1]) then
      local list = {}
      for _, name in ipairs(names) do list[#list + 1] = field(name) end
      return list
    end
  end
  return value
end

-- The integers that carry an enumeration or a set of flags, and so miss as -1 where other integers give 0.
local kEnumerations = { "HideFlags", "Alignment", "StartCorner", "StartAxis", "Constraint", "HorizontalFit", "VerticalFit",
  "AspectMode", "RenderMode", "AdditionalShaderChannels", "UiScaleMode", "ScreenMatchMode", "PhysicalUnit", "BlockingObjects",
  "HorizontalOverflow", "VerticalOverflow", "FontStyle", "ImageType", "FillMethod" }

local function isEnumeration(member)
  for _, word in ipairs(kEnumerations) do
    if member:match(word .. "$") then return true end
  end
  return false
end

-- What a getter gives for an element that is not there, judged from what it gives for one that is.
local function missOf(member, present)
  if member:match("_[XYZRGBA]$") then return -1 end
  if member:match("_XYZ?$") or member:match("_W?XYZ$") or member:match("_RGBA$") then return nil end
  if type(present) == "boolean" then return false end
  if type(present) == "number" then return isEnumeration(member) and -1 or 0 end
  local held = numbers(present)
  if type(held) ~= "table" then return nil end
  local zeros = {}
  for key, item in pairs(held) do zeros[key] = type(item) == "number" and 0 or item end
  return zeros
end

t.case("every getter gives the same in its three forms, and the nothing of its type on a miss", function()
  open()
  t.allowError("nope")
  local swept = 0
  for _, bridge in ipairs { R, Column, Clip } do
    for name in pairs(bridge) do
      local member = name:match("^(Get.+)_ByName$")
      if member then
        local present = bridge[member .. "_ByName"](view, "Stack")
        t.deep(numbers(bridge[member .. "_ByPath"](view, "Stack")), numbers(present), member .. " by path")
        t.deep(numbers(bridge[member .. "_ByOrgin"](view, "Stack", "")), numbers(present), member .. " by origin")
        t.deep(numbers(bridge[member .. "_ByName"](view, "nope")), missOf(member, present), member .. " missing")
        swept = swept + 1
      end
    end
  end
  t.ok(swept >= 120, "getters swept: " .. swept)
end)

-- What a call gave, and what the getter reads afterwards, with the form's own name taken out of an error.
local function outcome(get, set, name, value)
  local done, message = pcall(set, view, name, value)
  return { done, not done and tostring(message):gsub("_By%a+", "") or nil, tostring(get(view, name)) }
end

-- Two like elements take the same calls, one by path and the other by name, so that each starts where the other did.
t.case("every setter of a flag or number writes by name what it writes by path, and refuses junk alike", function()
  open()
  t.allowError("nope")
  local swept = 0
  for _, bridge in ipairs { R, Column, Clip } do
    for name, set in pairs(bridge) do
      local member = name:match("^Set(.+)_ByName$")
      local get, byPath = bridge["Get" .. (member or "") .. "_ByPath"], bridge["Set" .. (member or "") .. "_ByPath"]
      local present = get and get(view, "Stack")
      if type(present) == "number" or type(present) == "boolean" then
        local values = type(present) == "boolean" and { not present, present, 1, "true", nil }
          or { present + 1.75, -2.5, 1e300, -1e300, 0 / 0, "3", "x", true, {}, nil }
        for i = 1, 10 do
          local value = values[i]
          t.deep(outcome(get, set, "Twin", value), outcome(get, byPath, "Stack", value), name .. " with " .. tostring(value))
        end
        local before = tostring(get(view, "Twin"))
        t.logs("nope", set, view, "nope", values[1])
        t.equal(tostring(get(view, "Twin")), before, name .. " missing")
        swept = swept + 1
      end
    end
  end
  t.ok(swept >= 30, "setters swept: " .. swept)
end)

t.case("a flag or number by name misses once its element is destroyed, though it was just found", function()
  open()
  R.SetRectTransformSizeDelta_X_ByName(view, "Stack", 30)
  Clip.SetRectMask2DEnabled_ByName(view, "Stack", true)
  t.deep({ R.GetRectTransformSizeDelta_X_ByName(view, "Stack"), R.GetRectTransformChildCount_ByName(view, "Stack"),
    R.GetRectTransformHideFlags_ByName(view, "Stack"), Clip.GetRectMask2DEnabled_ByName(view, "Stack") }, { 30, 0, 0, true })
  view:DestroyHolon("Stack", 0)
  t.frames(1)
  t.allowError("mybe already destroy")
  t.deep({ R.GetRectTransformSizeDelta_X_ByName(view, "Stack"), R.GetRectTransformChildCount_ByName(view, "Stack"),
    R.GetRectTransformHideFlags_ByName(view, "Stack"), Clip.GetRectMask2DEnabled_ByName(view, "Stack") }, { -1, 0, -1, false })
  t.equal(select("#", t.logs("mybe already destroy", R.SetRectTransformSizeDelta_X_ByName, view, "Stack", 5)), 0)
  t.equal(select("#", t.logs("mybe already destroy", Clip.SetRectMask2DEnabled_ByName, view, "Stack", false)), 0)
  t.equal(t.logs("mybe already destroy", R.GetRectTransformPivot_X_ByName, view, "Stack"), -1)
end)

views.screen("BridgeKinds", {
  element("Grid", { { kind = "GridLayoutGroup" } }),
  element("Row", { { kind = "HorizontalLayoutGroup" } }),
  element("Sized", { { kind = "LayoutElement" } }),
  element("Fit", { { kind = "ContentSizeFitter" } }),
  element("FitEx", { { kind = "ContentSizeFitterEx" } }),
  element("Aspect", { { kind = "AspectRatioFitter" } }),
  element("Nested", { { kind = "Canvas" }, { kind = "CanvasScaler" }, { kind = "GraphicRaycaster" }, { kind = "CanvasGroup" } }),
  element("Stencil", { { kind = "Image" }, { kind = "Mask" } }),
  element("Label", { { kind = "Text" } }),
  element("Inline", { { kind = "InlineText" } }),
  element("Picture", { { kind = "Image" } }),
  element("Raw", { { kind = "RawImage" } }),
  element("Shadowed", { { kind = "Image" }, { kind = "Shadow" } }),
  element("Outlined", { { kind = "Image" }, { kind = "Outline" } }),
  element("Slot", { { kind = "ItemBox" } }),
})

views.case("so do those of every other component's bridge, which also refuse a nil view", "BridgeKinds", function(view)
  t.allowError("nope")
  t.allowError("dicCom:GraphicRaycaster")
  local swept = 0
  for _, kind in ipairs {
    { "GridLayoutGroup", "Grid" }, { "HorizontalLayoutGroup", "Row" }, { "LayoutElement", "Sized" },
    { "ContentSizeFitter", "Fit" }, { "ContentSizeFitter", "FitEx" }, { "AspectRatioFitter", "Aspect" },
    { "Canvas", "Nested" }, { "CanvasScaler", "Nested" }, { "GraphicRaycaster", "Nested" }, { "CanvasGroup", "Nested" },
    { "Mask", "Stencil" }, { "Text", "Label" }, { "Text", "Inline" }, { "Image", "Picture" }, { "RawImage", "Raw" },
    { "Shadow", "Shadowed" }, { "Shadow", "Outlined" }, { "Outline", "Outlined" }, { "ItemBox", "Slot" },
  } do
    local word, name = kind[1], kind[2]
    local bridge = _G["ViewScript" .. word .. "Helper"]
    for function_name in pairs(bridge) do
      local member = function_name:match("^(Get.+)_ByName$")
      if member then
        local present = bridge[member .. "_ByPath"](view, name)
        local miss = missOf(member, present)
        t.deep(numbers(bridge[member .. "_ByOrgin"](view, name, "")), numbers(present), member .. " by origin")
        -- No ray-caster is filed by name, so that form always misses.
        local byName = numbers(bridge[member .. "_ByName"](view, name))
        if word == "GraphicRaycaster" then
          t.deep(byName, miss, member .. " by name")
        else
          t.deep(byName, numbers(present), member .. " by name")
        end
        t.deep(numbers(bridge[member .. "_ByName"](view, "nope")), miss, member .. " missing")
        t.raises("null reference", bridge[member .. "_ByName"], nil, name)
        swept = swept + 1
      end
    end
  end
  t.ok(swept >= 400, "getters swept: " .. swept)
end)
