// The descriptions of both transforms.
#include "engine/math/rotation.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"

namespace lantern {
namespace {

// The other two components are whatever a default Vector3 holds, so they must be zero for this to
// have unit length: UnitAxis<1>() is then (0, 1, 0).
template <int kAxis>
Vector3 UnitAxis() {
  Vector3 axis;
  axis[kAxis] = 1;
  return axis;
}

// The direction is in world space. GetRotation() multiplies the rotations up the parent chain and
// leaves scales out, so a stretched parent neither lengthens nor skews the axis.
template <int kAxis>
Vector3 GetAxis(Transform& transform) {
  return transform.GetRotation() * UnitAxis<kAxis>();
}

// The turn is worked out from the unrotated axis, not from where the axis points now, so the old
// rotation is replaced, roll about the axis included. SetRotation() then takes the parent's
// rotation out and stores the rest as the local one.
template <int kAxis>
void TurnAxisTo(Transform& transform, Vector3 direction) {
  transform.SetRotation(RotationBetween(UnitAxis<kAxis>(), direction));
}

// The Property entries are the three stored local values; position, rotation and the angles are
// computed, and their setters write back to those values. Member pointers carry no default
// arguments, so the parent setter is a lambda, which keeps the world placement, and SetParent
// repeats the header's default through Defaults(true): change both together. Both lambdas drop the
// bool result, so a script is not told here of a refused parent.
const Kind& kTransformKind =
    Describe<Transform, Component>("Transform")
        .Property("localPosition", &Transform::GetLocalPosition, &Transform::SetLocalPosition)
        .Property("localRotation", &Transform::GetLocalRotation, &Transform::SetLocalRotation)
        .Property("localScale", &Transform::GetLocalScale, &Transform::SetLocalScale)
        .Derived("localEulerAngles", &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles)
        .Derived("position", &Transform::GetPosition, &Transform::SetPosition)
        .Derived("rotation", &Transform::GetRotation, &Transform::SetRotation)
        .Derived("eulerAngles", &Transform::GetEulerAngles, &Transform::SetEulerAngles)
        .Derived("right", &GetAxis<0>, &TurnAxisTo<0>)
        .Derived("up", &GetAxis<1>, &TurnAxisTo<1>)
        .Derived("forward", &GetAxis<2>,
                 [](Transform& self, Vector3 direction) { self.SetRotation(LookRotation(direction)); })
        .Derived("parent", &Transform::GetParent,
                 [](Transform& self, Transform* parent) { self.SetParent(parent); })
        .Derived("hasChanged", &Transform::HasChanged, &Transform::SetHasChanged)
        .ReadOnly("lossyScale", &Transform::GetLossyScale)
        .ReadOnly("localToWorldMatrix", &Transform::GetLocalToWorld)
        .ReadOnly("worldToLocalMatrix", &Transform::GetWorldToLocal)
        .ReadOnly("root", &Transform::GetRoot)
        .ReadOnly("childCount", &Transform::GetChildCount)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", &Transform::Find)
        .Method(
            "SetParent", [](Transform& self, Transform* parent, bool keep) { self.SetParent(parent, keep); },
            Defaults(true))
        .Method("GetSiblingIndex", &Transform::GetSiblingIndex)
        .Method("SetSiblingIndex", &Transform::SetSiblingIndex)
        .Method("SetAsFirstSibling", &Transform::SetAsFirstSibling)
        .Method("SetAsLastSibling", &Transform::SetAsLastSibling);

// Stands below kTransformKind because such variables in one file are initialized from top to
// bottom, so the base is described first. localPosition, a Property of Transform, is listed again
// as Derived, with anchoredPosition3D as the Property.
const Kind& kRectTransformKind =
    Describe<RectTransform, Transform>("RectTransform")
        .Property("anchorMin", &RectTransform::GetAnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::GetAnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::GetPivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition3D", &RectTransform::GetAnchoredPosition3D,
                  &RectTransform::SetAnchoredPosition3D)
        .Derived("anchoredPosition", &RectTransform::GetAnchoredPosition, &RectTransform::SetAnchoredPosition)
        .Derived("localPosition", &RectTransform::GetLocalPosition, &RectTransform::SetLocalPosition)
        .Derived("offsetMin", &RectTransform::GetOffsetMin, &RectTransform::SetOffsetMin)
        .Derived("offsetMax", &RectTransform::GetOffsetMax, &RectTransform::SetOffsetMax)
        .ReadOnly("rect", &RectTransform::GetRect)
        .Method("SetSizeWithCurrentAnchors", &RectTransform::SetSizeWithCurrentAnchors)
        .Method("SetInsetAndSizeFromParentEdge", &RectTransform::SetInsetAndSizeFromParentEdge);

}  // namespace
}  // namespace lantern
