/*
 * Gives scripts one class for a rectangle transform, put together from three local blocks and two
 * shared ones for motion and conversions. Entries without a function go by name; the functions
 * above the blocks stand in where a call needs a check, a copy or a count first. Scripts make a
 * corner array with New, have GetLocalCorners or GetWorldCorners fill it, and walk children with
 * an enumerator that holds just a parent and an index.
 */
#include <algorithm>

#include "engine/base/engine_log.h"
#include "engine/scene/rect_transform.h"
#include "ui_bridge/bridge.h"
#include "ui_bridge/layout/transform_motion.h"

namespace lantern {
namespace {

using Corners = std::shared_ptr<std::vector<Vector3>>;

// Walks the children as they are at each step.
struct ChildEnumerator {
  Handle<Transform> parent;
  // Before the first child, so MoveNext has to come before Current.
  int index = -1;
};

// MoveNext steps first and then compares with the present count: with 3 children it is true at
// indexes 0, 1 and 2, and false at 3.
const Kind& kEnumeratorKind =
    Describe<ChildEnumerator>("ChildEnumerator")
        .Method("MoveNext", [](ChildEnumerator& self) { return ++self.index < self.parent->GetChildCount(); })
        .Method("Reset", [](ChildEnumerator& self) { self.index = -1; })
        .ReadOnly("Current", [](ChildEnumerator& self) { return self.parent->GetChild(self.index); });

struct Vector3Array {};
// The length is 16 bits wide, so an array has 65535 elements at most.
const Kind& kCornersClass =
    Describe<Vector3Array>("Vector3Array").Exported().Static("New", [](uint16_t length) {
      return std::vector<Vector3>(length);
    });

template <auto kGetCorners>
void FillCorners(RectTransform& self, Corners corners) {
  // A null or short array is logged and left untouched, without a throw. The copy below checks no
  // bounds itself, so this test must stay in front of it.
  if (!corners || corners->size() < 4)
    return EngineLog::Error("the corners need an array of at least 4 elements");
  std::ranges::copy((self.*kGetCorners)(), corners->begin());
}

void SetSize(RectTransform& self, int axis, float size) {
  // The axis is an index, 0 or 1; a 2 throws here, before the engine sees it.
  if (axis != 0 && axis != 1) ThrowIndexOutOfRange(axis, 2);
  self.SetSizeWithCurrentAnchors(axis, size);
}

void DetachChildren(Transform& self) {
  // Iterates over a copy, since each SetParent takes a child out of the very list being walked.
  for (Transform* child : std::vector(self.Children().begin(), self.Children().end()))
    child->SetParent(nullptr);
}

int CountHierarchy(Transform& self) {
  int count = 0;
  // Starts at the root, so every transform of a hierarchy reports the same number.
  self.GetRoot()->GetHolon()->Walk([&](Holon&) { return ++count; });
  return count;
}

void Geometry(BridgeClass& bridge) {
  bridge.Getter("Rect")
      .Property("AnchorMin")
      .Property("AnchorMax")
      .Property("AnchoredPosition")
      .Property("AnchoredPosition3D")
      .Property("SizeDelta")
      .Property("Pivot")
      .Property("OffsetMin")
      .Property("OffsetMax")
      .Operation("GetLocalCorners", &FillCorners<&RectTransform::GetLocalCorners>)
      .Operation("GetWorldCorners", &FillCorners<&RectTransform::GetWorldCorners>)
      .Operation("SetInsetAndSizeFromParentEdge")
      .Operation("SetSizeWithCurrentAnchors", &SetSize)
      // A rectangle is worked out at every change, so it is always up to date.
      .Operation("ForceUpdateRectTransforms", [](RectTransform&) {});
}

// The capacity is stored on the root as given, and raised to the count only when read: 4 stored
// with 10 transforms reads as 10, while 20 stored reads as 20.
void Hierarchy(BridgeClass& bridge) {
  bridge.Property("Parent")
      .Getter("Root")
      .Getter("ChildCount")
      .Getter("HierarchyCount", &CountHierarchy)
      .Property(
          "HierarchyCapacity",
          [](Transform& self) { return std::max(self.GetRoot()->hierarchyCapacity, CountHierarchy(self)); },
          [](Transform& self, int capacity) { self.GetRoot()->hierarchyCapacity = capacity; })
      .Operation("SetParent")
      .Operation("DetachChildren", &DetachChildren)
      .Operation("SetAsFirstSibling")
      .Operation("SetAsLastSibling")
      .Operation("SetSiblingIndex")
      .Operation("GetSiblingIndex")
      .Operation("GetChild")
      .Operation("Find")
      .Operation("IsChildOf", [](Transform& self, Transform* parent) { return self.IsChildOf(parent); })
      .Operation("GetEnumerator", [](Transform& self) { return ChildEnumerator{&self}; });
}

void Placement(BridgeClass& bridge) {
  bridge.Property("Position")
      .Property("LocalPosition")
      .Property("LocalScale")
      .Property("EulerAngles")
      .Property("LocalEulerAngles")
      .Property("Rotation")
      .Property("LocalRotation")
      .Property("Right")
      .Property("Up")
      .Property("Forward")
      .Property("HasChanged")
      .Getter("LossyScale")
      .Getter("WorldToLocalMatrix")
      .Getter("LocalToWorldMatrix");
}

const auto& kRectTransformBridge =
    Bridge<RectTransform>("RectTransform")
        .Blocks(kObject, &Geometry, &Hierarchy, &Placement, kMotion, kSpaceConversions);

}  // namespace
}  // namespace lantern
