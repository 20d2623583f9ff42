// The members of a view that find its elements and edit its registry.
#include "ui/addressed_member.h"

namespace lantern {
namespace {

// The kinds that have the accessors Get<Kind>ByName, Get<Kind>ByPath and Get<Kind>ByOrgin.
// clang-format off
constexpr std::string_view kAccessorKinds[] = {
    "AspectRatioFitter", "Button", "Canvas", "CanvasGroup", "CanvasScaler", "ContentSizeFitter", "Dropdown",
    "GraphicRaycaster", "GridLayoutGroup", "HorizontalLayoutGroup", "Image", "InputField", "ItemBox",
    "LayoutElement", "Mask", "Outline", "RawImage", "RectMask2D", "RectTransform", "Scrollbar",
    "ScrollRect", "Selectable", "Shadow", "Slider", "Text", "Toggle", "ToggleGroup", "VerticalLayoutGroup"};
// clang-format on

template <size_t kIndex>
Component* Access(ViewScript& view, const ElementAddress& address) {
  // The static makes each instantiation look up its kind once, on the first call of one of its
  // accessors rather than at registration, and keep it for every later view.
  static const Kind* const kind = Kind::Find(kAccessorKinds[kIndex]);
  return view.Find(Require(kind), address);
}

template <size_t kIndex>
void AddAccessors() {
  // For index 1 the stem is "GetButton" and the names become GetButtonByName, GetButtonByPath and
  // GetButtonByOrgin. The strings are static, so their text stays valid after this function
  // returns.
  static const std::string stem = "Get" + std::string(kAccessorKinds[kIndex]);
  static const std::string names[] = {stem + "ByName", stem + "ByPath", stem + "ByOrgin"};
  Extend<ViewScript>()
      .Method(names[0], ByName<Access<kIndex>>)
      .Method(names[1], ByPath<Access<kIndex>>)
      .Method(names[2], ByOrgin<Access<kIndex>>);
}

// The comma fold runs AddAccessors once per index, 0 to 27, and the builder handed back lets the
// caller chain the hand-written members after them.
template <size_t... kIndex>
KindBuilder<ViewScript> WithAccessors(std::index_sequence<kIndex...>) {
  (AddAccessors<kIndex>(), ...);
  return Extend<ViewScript>();
}

Component* GetChildComponent(RectTransform& element, std::string_view kindName) {
  return element.GetHolon()->GetComponent(kindName);
}

// Only the registry is asked here, while HasRectTransformBelow walks a path from an element
// already found.
bool HasRectTransformByName(ViewScript& view, std::string_view name) {
  return view.GetRegistry().Has(KindOf<RectTransform>(), name);
}

// A path that ends at a plain Transform gives false as well, since AsRect has to succeed too.
bool HasRectTransformBelow(RectTransform& origin, std::string_view path) {
  Transform* found = origin.Find(path);
  return found && found->AsRect();
}

// A kind name that resolves to null leaves the registry as it is.
void ClearComponentInDic(ViewScript& view, std::string_view kindName) {
  if (const Kind* kind = ComponentRegistry::GetTypeByName(kindName)) view.GetRegistry().ClearKind(*kind);
}

// Initializing this reference is what registers the members, so it happens during static
// initialization and needs no call from elsewhere.
const Kind& kLookupMembers =
    WithAccessors(std::make_index_sequence<std::size(kAccessorKinds)>())
        .Method("GetRectTransform", ByName<Itself<RectTransform>>)
        .Method("HasRectTransformByName", &HasRectTransformByName)
        .Method("HasRectTransformByOrgin", ByName<HasRectTransformBelow>)
        .Method("GetChildComponent", ByName<GetChildComponent>)
        .Method("GetChildComponentByPath", ByPath<GetChildComponent>)
        .Method("GetChildComponentByOrgin", ByOrgin<GetChildComponent>)
        .Static("GetTypeByName", &ComponentRegistry::GetTypeByName)
        .Method("AddComponentToDic", [](ViewScript& view, Component& com) { view.GetRegistry().Add(com); })
        .Method("RemoveComponentInDic",
                [](ViewScript& view, Component& com) { view.GetRegistry().Remove(com); })
        .Method("ClearComponentInDic", &ClearComponentInDic)
        .Method("ClearAllComponentInDic", [](ViewScript& view) { view.GetRegistry().Clear(); });

}  // namespace
}  // namespace lantern
