// The members of a view that read and set the active flags of its objects.
#include <algorithm>

#include "ui/addressed_member.h"
#include "ui/missing_element.h"

namespace lantern {
namespace {

using Address = const ElementAddress&;

// The setter and the two readers take an element that has already been found, so ByName, ByPath
// and ByOrgin can wrap them directly. The functions below that take an Address do their own lookup
// and decide what a miss does.
void SetActive(Transform& element, bool active) { element.GetHolon()->SetActive(active); }
bool IsActive(Transform& element) { return element.GetHolon()->IsActive(); }
bool IsActiveInTree(Transform& element) { return element.GetHolon()->IsActiveInTree(); }

// A miss is logged with its path and changes nothing. GetHolonActive and FlipActive use
// RequireElement instead, since they need an element to read before they can go on.
void SetActiveOrLog(ViewScript& view, Address address, bool active) {
  if (Transform* element = FindOrLogPath(view, address, "can not find:")) SetActive(*element, active);
}

// The root is checked before the lookup, so a view without one gets its own log line and no
// search. SetHolonActiveOrgin binds SetActiveOrLog itself and does not pass through this check.
void SetHolonActive(ViewScript& view, Address address, bool active) {
  if (!view.GetViewGoRoot()) {
    return Logger::Error("SetHolonActive Error, ViewTransformRoot == null, path:", address.path);
  }
  SetActiveOrLog(view, address, active);
}

bool GetHolonActive(ViewScript& view, Address address) { return IsActive(RequireElement(view, address)); }

// Flips the object's own flag, whatever its parents are. An object whose flag is true under an
// inactive parent becomes false, although nothing changes on screen.
void FlipActive(ViewScript& view, Address address) {
  Transform& element = RequireElement(view, address);
  SetActive(element, !IsActive(element));
}

// Reads each child's own flag, so children with the flags true, false, true give 2 even when the
// element itself is inactive.
int CountActiveChildren(ViewScript& view, Address address) {
  const auto isActive = [](Transform* child) { return IsActive(*child); };
  return static_cast<int>(std::ranges::count_if(RequireElement(view, address).Children(), isActive));
}

// A negative start is rejected before any child is touched. A start at or past the end is accepted
// and changes nothing: with five children, 3 sets the children 3 and 4, and 5 sets none.
void SetChildrenActive(ViewScript&, Transform& parent, int startIndex, bool active) {
  if (startIndex < 0) ThrowIndexOutOfRange(startIndex, parent.Children().size());
  for (int i = startIndex; i < parent.GetChildCount(); ++i) SetActive(*parent.GetChild(i), active);
}

void SetChildrenActiveAt(ViewScript& view, Address address, int startIndex, bool active) {
  SetChildrenActive(view, RequireElement(view, address), startIndex, active);
}

// SetHolonActive is registered three times, for an address, a Transform and a Holon, so the
// argument types must stay distinct. The strings are the names scripts call, and their spelling is
// part of that interface.
const Kind& kActivityMembers =
    Extend<ViewScript>()
        .Method("SetHolonActive", Direct<SetHolonActive>)
        .Method("SetHolonActive",
                [](ViewScript&, Transform& element, bool active) { SetActive(element, active); })
        .Method("SetHolonActive", [](ViewScript&, Holon& holon, bool active) { holon.SetActive(active); })
        .Method("SetHolonActiveOrgin", OriginDirect<SetActiveOrLog>)
        .Method("SetRectTransformActive", ByName<SetActive>)
        .Method("SetRectTransformActiveByPath", ByPath<SetActive>)
        .Method("SetRectTransformActiveByOrgin", ByOrgin<SetActive>)
        .Method("SetChangeHolonActive", Direct<FlipActive>)
        .Method("SetChangeHolonActiveOrgin", OriginDirect<FlipActive>)
        .Method("GetHolonActive", Direct<GetHolonActive>)
        .Method("GetHolonActiveByName", ByName<IsActive>)
        .Method("GetHolonActiveOrgin", ByOrgin<GetHolonActive>)
        .Method("GetRectActiveInHierarchy", ByName<IsActiveInTree>)
        .Method("GetHolonChildActiveStateCount", Direct<CountActiveChildren>)
        .Method("GetHolonChildActiveStateCountOrgin", ByOrgin<CountActiveChildren>)
        .Method("SetHolonChildActiveState", &SetChildrenActive)
        .Method("SetHolonChildActiveStateByName", ByName<SetChildrenActiveAt>);

}  // namespace
}  // namespace lantern
