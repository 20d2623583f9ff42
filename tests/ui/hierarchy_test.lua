local t = require "testing"
local views = require "ui.views"
local box, element = views.box, views.element

views.screen("TreeView", {
  box("List", 100, 50, 200, 80, { element("A"), element("B"), element("C", { active = false }) }),
  box("Row", 7, 9, 30, 30,
    { active = false, { kind = "CanvasGroup" }, { kind = "Text", text = "row" }, element("Inner") }),
  box("Card", 5, 6, 30, 40, { { kind = "Canvas" } }),
  t.node("Plain", {}),
  element("Icon", { { kind = "Image", fillAmount = 0 } }),
})

views.case("a clone keeps its local values, and only a few of its kinds are registered", "TreeView", function(view)
  view:InstantiateHolon("Row", "List", "Row1", true)
  local row = view:GetRectTransformByName("Row1")
  t.equal(row, view:GetTransform("List/Row1"))
  t.near(row.anchoredPosition, { 7, 9 })
  t.ok(row.holon.active and view:GetCanvasGroupByName("Row1"))
  t.logs("Can not find:Row1 com:Text", view.GetTextByName, view, "Row1")
  t.equal(view:GetRectTransformByName("Inner").parent.name, "Row")

  view:InstantiateHolon("Card", "List", "Card1", true)
  t.near(view:GetRectTransformByName("Card1").anchoredPosition, { 5, 6 })
  t.near(view:GetRectTransformByName("Card1").sizeDelta, { 30, 40 })
  t.logs("can not find:Transform", view.InstantiateHolon, view, "Plain", "List", "Plain1", true)
  t.logs("InstantiateHolon Error, original == null", view.InstantiateHolon, view, "x", "List", "n", true)
  t.logs("InstantiateHolon Error, parent == null", view.InstantiateHolon, view, "Row", "x", "n", true)
end)

views.case("GetInstantiateHolon reuses its clone", "TreeView", function(view)
  local row, list = view:GetTransform("Row"), view:GetTransform("List")
  local clone = view:GetInstantiateHolon(row, list, "Row1", 3, 4)
  clone:SetActive(false)
  t.equal(view:GetInstantiateHolon(row, list, "Row1", 50, 50), clone)
  t.ok(clone.active)
  t.near(clone.transform.localPosition, { 3, 4, 0 })
end)

views.case("re-parenting resets or keeps the placement", "TreeView", function(view)
  local row, card = view:GetTransform("Row"), view:GetTransform("Card")
  view:SetParentName("List", "Row", 1)
  t.equal(view:GetTransformByPathAndIndex("List", 1), row)
  t.near(row.localPosition, { 0, 0, 0 })
  view:SetRectTransformParentNotZero("List", "Card")
  t.near(card.position, { 645, 366, 0 })
  t.equal(view:GetHolonParentParent(card.holon), view.ViewGoRoot)
  t.near(view:GetRectTransformScreenPos("List"), { 100, 50 })
  view:SetFollowPosition("List", "Icon")
  t.equal(view:GetHolonPositiionXByTransform(view:GetTransform("Icon")), 740)
end)

views.case("placement and size", "TreeView", function(view)
  local a = view:GetTransformOrgin("List", "A")
  view:SetHolonScaleByOPath("List", "A", 2, 3)
  t.near(a.localScale, { 2, 3, 1 })
  view:SetRotate_XYZ_ByName("A", 0, 0, 60, 10)
  t.near(a.localEulerAngles, { 0, 0, 10 }, 0.01)
  view:SetHolonPos("List/A", 1, 2)
  t.near(a.localPosition, { 1, 2, 0 })
  t.near(a.localScale, { 1, 1, 1 })
  t.near(a.localEulerAngles, { 0, 0, 0 })
  view:SetHolonSizeDeltaOrgin("A", "", 11, 12)
  t.equal(view:GetHolonSizeDeltaHeight("List/A"), 12)
end)

views.case("active flags and children", "TreeView", function(view)
  t.equal(view:GetHolonChildActiveStateCount("List"), 2)
  view:SetHolonChildActiveStateByName("List", 1, false)
  view:SetHolonChildActiveStateByName("List", 3, true)
  t.equal(view:GetHolonChildActiveStateCountOrgin("List", ""), 1)
  for _, target in ipairs { "List", view:GetTransform("List"), view:GetHolon("List") } do
    view:SetHolonActive(target, false)
    t.ok(view:GetHolonActiveByName("A") and not view:GetRectActiveInHierarchy("A"))
    view:SetChangeHolonActive("List")
    t.ok(view:GetRectActiveInHierarchy("A"))
  end
  view:CleanChildren("List")
  t.equal(view:GetHolon("List/A"), nil)
  t.frames(2)
  t.equal(view:GetHolonChildCount("List"), 0)
end)

views.case("each miss is logged or raised as its member says", "TreeView", function(view)
  for _, miss in ipairs {
    { "can not find:x", "SetHolonActive", "x", true },
    { "can not find:x", "SetHolonActiveOrgin", "List", "x", true },
    { "tsf == null, path:x", "SetHolonSizeDelta", "x", 1, 1 },
    { "tsf == null, path:x", "GetTransformByPathAndIndex", "x", 0 },
    { "GetHolonChildCount Error, tsf == null, path:x", "GetHolonChildCount", "x" },
    { "CleanChildren error, tsf == null", "CleanChildren", "x" },
    { "can not find Transform childPath by:x", "SetFollowPosition", "List", "x" },
    { "tsf==null,SetHolonTextColor", "SetHolonTextColor", view.ViewGoRoot, "x", "FF0000" },
  } do
    t.logs(miss[1], view[miss[2]], view, unpack(miss, 3))
  end
  t.logs("tsf == null,GetHolonPositiionY", view.GetHolonPositiionYByTransform, view, nil)
  for _, failure in ipairs {
    { "DestroyHolon", "x", 0 },
    { "SetHolonPos", "x", 0, 0 },
    { "GetHolonOrgin", "List", "x" },
    { "SetHolonSizeDelta", "Plain", 1, 1 },
    { "GetTransformByPathAndIndex", "List", 3 },
    { "SetHolonChildActiveStateByName", "List", -1, true },
    { "GetHolonImageOrgin", "List", "A" },
    { "GetImageSourceName", "Icon" },
  } do
    t.equal(pcall(view[failure[1]], view, unpack(failure, 2)), false, failure[1])
  end
end)

views.case("text and image helpers", "TreeView", function(view)
  view:SetLabelTextReplaceSpace("Row", "a  b")
  t.equal(view:GetHolonText(nil, "Row"), "a\194\160\194\160b")
  view:SetHolonText(view:GetHolon("Row"), "", "one line")
  t.ok(view:GetHolonTextRreferredHeight(nil, "Row") > 14)
  t.equal(view:GetHolonText(nil, "x"), nil)
  view:SetHolonTextColor(view.ViewGoRoot, "Row", "FF000080")
  t.near(view:GetTextByName("Row").color, { 1, 0, 0, 0.5 }, 0.01)
  t.equal(view:StringUnicode("Aé😀"), [[\u0041\u00e9\ud83d\ude00]])
  t.equal(view:GetHolonImageCD(view.ViewGoRoot, "Icon"), false)

  view:SetImageSActive("Icon")
  t.equal(view:GetImageSActive("Icon"), false)
  view:SetHolonActive("", false)
  for _ = 1, 2 do
    view:SetImageSActive("Icon")
    t.equal(view:GetImageSActive("Icon"), true)
  end
end)

views.case("a hierarchy nests no deeper than its bound, and says so", "TreeView", function(view)
  local top, list = view:GetTransform("Row"), view:GetTransform("List")
  local function deepest(transform)
    while transform.childCount > 0 do transform = transform:GetChild(transform.childCount - 1) end
    return transform
  end
  local function depth(transform)
    local levels = 0
    while transform.parent do transform, levels = transform.parent, levels + 1 end
    return levels
  end
  -- Each copy doubles the depth, until the next would pass the bound.
  t.allowError("nest too deep")
  for round = 1, 12 do pcall(view.GetInstantiateHolon, view, top, deepest(top), "Deeper" .. round, 0, 0) end
  t.ok(depth(deepest(top)) > 256 and depth(deepest(top)) <= 512, depth(deepest(top)))
  local copy = view:GetInstantiateHolon(view:GetTransform("Card"), list, "Copy", 0, 0).transform
  view:GetInstantiateHolon(top:GetChild(0), copy, "Chain", 0, 0)
  copy:SetParent(deepest(top), false)
  t.equal(copy.parent, list)
  t.ok(t.log():find("A hierarchy nests at most 512 levels deep", 1, true))
  t.frames(2)
end)
