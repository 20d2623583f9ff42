local t = require "testing"
local views = require "ui.views"
local element = views.element

views.screen("FindView", {
  element("Title", { { kind = "Text", text = "outer" }, element("Title", { { kind = "Text", text = "inner" } }) }),
  element("Panel", {
    active = false,
    { kind = "Canvas" },
    { kind = "GraphicRaycaster" },
    element("Ok", { { kind = "Image" }, { kind = "Button" }, { kind = "Outline" } }),
    t.node("Plain", {}),
  }),
})

views.case("the three forms find an element", "FindView", function(view)
  t.equal(view:GetTextByName("Title").text, "inner")
  t.equal(view:GetTextByPath("Title").text, "outer")
  local button = view:GetButtonByName("Ok")
  t.equal(view:GetSelectableByName("Ok"), button)
  t.equal(view:GetButtonByPath("Panel/Ok"), button)
  t.equal(view:GetButtonByOrgin("Panel", "Ok"), button)
  t.equal(view:GetButtonByOrgin("Ok", ""), button)
  t.equal(view:GetChildComponentByOrgin("", "Panel/Ok", "Button"), button)
  t.equal(view:GetShadowByName("Ok"), view:GetOutlineByName("Ok"))
  t.ok(view:GetGraphicRaycasterByPath("Panel"))
  t.equal(view:GetRectTransformByName(""), view.ViewTransformRoot)
  t.equal(view:GetRectTransformByPath(nil), view.ViewTransformRoot)
  t.equal(view:GetRectTransformByPath("Panel/Plain"), nil)
  t.ok(view:HasRectTransformByOrgin("Panel", "Ok") and not view:HasRectTransformByOrgin("Panel", "Plain"))
  t.ok(view:HasRectTransformByName("Ok") and not view:HasRectTransformByName("nope"))
end)

views.case("a miss gives nil and says why", "FindView", function(view)
  t.expectError("Can not find:nope com:RectTransform")
  for _, miss in ipairs {
    { "GetComponentByName Error, Can not find:nope com:Text", "GetTextByName", "nope" },
    { "GetComponentByName Error, Can not find: com:Image", "GetImageByName", "" },
    { "GetComponentByName Error, Can not find dicCom:GraphicRaycaster", "GetGraphicRaycasterByName", "Panel" },
    { "GetRectTransformByPath Error, tsf == null, path:Panel/x", "GetImageByPath", "Panel/x" },
    { "GetComponentByPath Error, com is null, path:Title com:Image", "GetImageByPath", "Title" },
    { "GetRectTransformByOrgin Error, parent == null", "GetImageByOrgin", "nope", "Ok" },
    { "GetRectTransformByOrgin error, path:Plain", "GetImageByOrgin", "Panel", "Plain" },
    { "GetComponentByOrgin Error, com is null, name:Panel path:Ok com:Text", "GetTextByOrgin", "Panel", "Ok" },
  } do
    t.equal(t.logs(miss[1], view[miss[2]], view, unpack(miss, 3)), nil)
  end
  view:DestroyHolon("Panel", 0)
  t.frames(2)
  t.logs("Component mybe already destroy, com:Button, name:Ok", view.GetButtonByName, view, "Ok")
end)

t.case("nothing is found before the template has arrived", function()
  local view = ViewScript.New("FindView", 4)
  t.logs("Can not find dicCom:Text", view.GetTextByName, view, "Title")
  t.logs("tsf == null, path:Title", view.GetRectTransformByPath, view, "Title")
  t.equal(view:GetRectTransformByName(""), nil)
  view:Hide()
end)

views.case("scripts edit the registry by exact kind", "FindView", function(view)
  local button = view:GetButtonByName("Ok")
  view:SetRectChangeName("Panel/Ok", "Yes")
  t.equal(view:GetButtonByName("Ok"), button)
  view:AddComponentToDic(button)
  t.equal(view:GetButtonByName("Yes"), button)
  t.logs("Can not find:Yes com:Selectable", view.GetSelectableByName, view, "Yes")
  view:RemoveComponentInDic(button)
  t.logs("Can not find:Yes com:Button", view.GetButtonByName, view, "Yes")
  t.logs("can not find:GraphicRaycaster", view.AddComponentToDic, view, view:GetGraphicRaycasterByPath("Panel"))

  view:ClearComponentInDic("Button")
  t.logs("Can not find:Ok com:Button", view.GetButtonByName, view, "Ok")
  t.equal(view:GetSelectableByName("Ok"), button)
  view:ClearAllComponentInDic()
  t.logs("Can not find dicCom:Selectable", view.GetSelectableByName, view, "Ok")
  t.equal(ViewScript.GetTypeByName("Image").name, "Image")
  t.equal(ViewScript.GetTypeByName("GraphicRaycaster"), nil)
end)
