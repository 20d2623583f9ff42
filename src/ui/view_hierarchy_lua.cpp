// The members of a view that walk and rearrange its objects.
#include "core/tarn_extension.h"
#include "engine/base/engine_log.h"
#include "ui/addressed_member.h"
#include "ui/missing_element.h"
#include "ui/view_cloning.h"

namespace lantern {
namespace {

using Address = const ElementAddress&;

// Passes null through, so a failed Find becomes a null object for the script.
Holon* HolonOf(const Transform* transform) { return transform ? transform->GetHolon() : nullptr; }
// A transform at the top has no parent, and that null goes to Require before anything is read from
// it.
Transform& ParentOf(const Transform& transform) { return Require(transform.GetParent()); }

Holon* GetHolon(Transform& element) { return element.GetHolon(); }
Holon* RequireHolon(ViewScript& view, Address address) { return RequireElement(view, address).GetHolon(); }

// The two steps treat a miss differently: the origin must exist, while a path that is not found
// below it gives null.
Transform* GetTransformOrgin(ViewScript& view, std::string_view origin, std::string_view path) {
  return RequireElement(view, ElementAddress::ByName(origin)).Find(path);
}

// The object is found at the time of the call, not when the delay ends, so renaming or moving it
// meanwhile does not change which object is destroyed.
void DestroyHolon(ViewScript& view, Address address, float delay) {
  Destroy(RequireHolon(view, address), delay);
}

void Rename(RectTransform& element, std::string name) { element.SetName(std::move(name)); }

// GetHolon and GetTransform each have three overloads: an address in the view, a path below a
// given object, and a plain conversion between object and transform. GetHolonParentParent needs
// both levels to exist: for c in a/b/c it returns a.
const Kind& kObjectMembers =
    Extend<ViewScript>()
        .Method("InstantiateHolon", &InstantiateHolon)
        .Method("GetInstantiateHolon", &GetInstantiateHolon)
        .Method("DestroyHolon", Direct<DestroyHolon>)
        .Method("GetHolon", Direct<GetHolon>)
        .Method("GetHolon", [](ViewScript&, Holon& root,
                               std::string_view path) { return HolonOf(root.GetTransform()->Find(path)); })
        .Method("GetHolon", [](ViewScript&, Transform& transform) { return transform.GetHolon(); })
        .Method("GetHolonOrgin", OriginDirect<RequireHolon>)
        .Method("GetTransform", Direct<Itself<Transform>>)
        .Method("GetTransform",
                [](ViewScript&, Transform& root, std::string_view path) { return root.Find(path); })
        .Method("GetTransform", [](ViewScript&, Holon& holon) { return holon.GetTransform(); })
        .Method("GetTransformOrgin", &GetTransformOrgin)
        .Method("GetHolonParent",
                [](ViewScript&, Holon& holon) { return ParentOf(*holon.GetTransform()).GetHolon(); })
        .Method(
            "GetHolonParentParent",
            [](ViewScript&, Holon& holon) { return ParentOf(ParentOf(*holon.GetTransform())).GetHolon(); })
        .Method("SetRectChangeName", ByPath<Rename>)
        .Method("SetRectChangeNameByParentNameAndChildPath", ByOrgin<Rename>);

// The parent is checked first, so when both are null only the parent is logged.
void SetParent(ViewScript&, RectTransform* parent, RectTransform* child, int siblingIndex) {
  if (!parent) return Logger::Error("can not find RectTransform parent");
  if (!child) return Logger::Error("can not find RectTransform child");
  // When the move is refused, the child's local values and its place among its siblings stay as
  // they were.
  if (!child->SetParent(parent)) return;
  // Local values are relative to the parent, so they are reset only after the move. The sibling
  // index follows for the same reason: it counts among the new parent's children.
  TarnExtension::ResetLocalValue(*child);
  child->SetSiblingIndex(siblingIndex);
}

// The template argument chooses whether the child string is read as a path or as a name. A miss of
// either element ends here quietly, so the null logs of SetParent are not reached this way.
template <ElementAddress (*kAddress)(std::string_view)>
void AdoptInto(ViewScript& view, RectTransform* parent, std::string_view child, int siblingIndex) {
  RectTransform* found = view.Find<RectTransform>(kAddress(child));
  if (parent && found) SetParent(view, parent, found, siblingIndex);
}

// Parent and child are looked up with the same kind of address. A parent that is not found is
// passed on as null, and AdoptInto then leaves the child where it is.
template <ElementAddress (*kAddress)(std::string_view)>
void Adopt(ViewScript& view, std::string_view parent, std::string_view child, int siblingIndex) {
  AdoptInto<kAddress>(view, view.Find<RectTransform>(kAddress(parent)), child, siblingIndex);
}

// Unlike SetParent, this neither resets the child's local values nor sets its sibling index. The
// child is required even when the parent is missing, and a missing parent just leaves the child in
// place.
void SetParentInPlace(ViewScript& view, std::string_view parentName, std::string_view childName) {
  Transform* parent = view.FindElement(ElementAddress::ByName(parentName));
  Transform& child = RequireElement(view, ElementAddress::ByName(childName));
  if (parent) child.SetParent(parent);
}

// LogIfMissing hands the pointer back, so one condition both logs the null and guards the call.
// The next two methods work the same way.
void SetSiblingIndex(ViewScript&, Transform* transform, int index) {
  if (LogIfMissing(transform, "tsf == null, SetTransformSiblingIndex")) transform->SetSiblingIndex(index);
}

void SetAsFirstSibling(ViewScript&, Transform* transform) {
  if (LogIfMissing(transform, "tsf == null,SetTransformSiblingIndexAsFirst")) transform->SetAsFirstSibling();
}

void SetAsLastSibling(ViewScript&, Transform* transform) {
  if (LogIfMissing(transform, "tsf == null,SetTransformSiblingIndexAsLast")) transform->SetAsLastSibling();
}

// SetParentTransform takes a parent the script already holds and looks up only the child, by name.
const Kind& kParentingMembers = Extend<ViewScript>()
                                    .Method("SetParent", &SetParent)
                                    .Method("SetParentPath", &Adopt<ElementAddress::ByPath>)
                                    .Method("SetParentName", &Adopt<ElementAddress::ByName>)
                                    .Method("SetParentTransform", &AdoptInto<ElementAddress::ByName>)
                                    .Method("SetRectTransformParentNotZero", &SetParentInPlace)
                                    .Method("SetTransformSiblingIndex", &SetSiblingIndex)
                                    .Method("SetTransformSiblingIndexAsFirst", &SetAsFirstSibling)
                                    .Method("SetTransformSiblingIndexAsLast", &SetAsLastSibling);

void CleanChildren(ViewScript& view, Address address) {
  Transform* element = LogIfMissing(view.FindElement(address), "CleanChildren error, tsf == null");
  if (element) TarnExtension::CleanChildren(*element);
}

// Zero stands for a missing element as well as for one without children; only the log tells them
// apart.
int GetChildCount(ViewScript& view, Address address) {
  const Transform* element = FindOrLogPath(view, address, "GetHolonChildCount Error, tsf == null, path:");
  return element ? element->GetChildCount() : 0;
}

// Null after a log means that the element is missing. Otherwise the index goes to GetChild
// unchanged.
Transform* GetChildAt(ViewScript& view, Address address, int index) {
  const Transform* element = FindOrLogPath(view, address);
  if (!element) return nullptr;
  // Writes the name of the element that was found, not of the child, on every successful lookup.
  EngineLog::Message(element->GetName());
  return element->GetChild(index);
}

Transform* GetTransformByIndex(ViewScript&, Transform* transform, int index) {
  return LogIfMissing(transform, "tsf == null, GetTransformByIndex") ? transform->GetChild(index) : nullptr;
}

// The address forms share one function for Direct and ByOrgin, so a change to it reaches both
// script members. GetTransformByIndex starts from a transform instead and writes no name to the
// engine log.
const Kind& kChildMembers = Extend<ViewScript>()
                                .Method("CleanChildren", Direct<CleanChildren>)
                                .Method("CleanChildrenOrgin", ByOrgin<CleanChildren>)
                                .Method("GetHolonChildCount", Direct<GetChildCount>)
                                .Method("GetHolonChildCountOrgin", ByOrgin<GetChildCount>)
                                .Method("GetTransformByPathAndIndex", Direct<GetChildAt>)
                                .Method("GetTransformByPathAndIndexOrgin", ByOrgin<GetChildAt>)
                                .Method("GetTransformByIndex", &GetTransformByIndex);

}  // namespace
}  // namespace lantern
