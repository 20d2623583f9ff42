// The members of a view that place, size and lay out its elements.
#include "core/tarn_extension.h"
#include "engine/base/clock.h"
#include "engine/math/rotation.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/canvas/screen_point.h"
#include "engine/ui/layout/layout_rebuilder.h"
#include "ui/addressed_member.h"
#include "ui/missing_element.h"

namespace lantern {
namespace {

using Address = const ElementAddress&;

// Unlike Move, this resets the element's other local values first, and it goes through
// RequireElement instead of logging a missing element.
void ResetAndMove(ViewScript& view, Address address, float x, float y) {
  Transform& element = RequireElement(view, address);
  // The reset has to come before the move, or it would wipe out the new position.
  TarnExtension::ResetLocalValue(element);
  element.SetLocalPosition({x, y, 0});
}

void MoveByOPath(ViewScript& view, Address address, float x, float y) {
  // The message is fixed and leaves the path out, while Move below logs through FindOrLogPath.
  Transform* element = LogIfMissing(view.FindElement(address), "SetHolonPosByOPath Error, tsf == null");
  if (element) element->SetLocalPosition({x, y, 0});
}

// The z coordinate becomes 0 whatever it was before; rotation and scale are left alone.
void Move(ViewScript& view, Address address, float x, float y) {
  if (Transform* element = FindOrLogPath(view, address)) element->SetLocalPosition({x, y, 0});
}

// The transform is taken as a pointer so that a script may pass nil, which is logged and then
// ignored.
void MoveTransform(ViewScript&, Transform* transform, float x, float y) {
  if (LogIfMissing(transform, "tsf == null")) transform->SetLocalPosition({x, y, 0});
}

// The axis is 0 for x and 1 for y. A missing transform is logged and reads as 0, which a script
// can't tell from a real coordinate of 0.
template <int kAxis>
float GetLocalCoordinate(ViewScript&, Transform* transform) {
  return LogIfMissing(transform, "tsf == null") ? transform->GetLocalPosition()[kAxis] : 0;
}

template <int kAxis>
float GetWorldCoordinate(ViewScript&, Transform* transform) {
  // Indexing the literal yields the axis letter, X for 0 and Y for 1, so the log tells which
  // getter was called.
  const bool given = LogIfMissing(transform, "tsf == null,GetHolonPositiion", "XY"[kAxis]);
  return given ? transform->GetPosition()[kAxis] : 0;
}

// Copies the position once, in world space, so the two elements may have different parents. To
// keep following, a script has to call it again whenever the followed element moves.
void SetFollowPosition(ViewScript& view, std::string_view followPath, std::string_view ownPath) {
  const Transform* followed =
      FindOrLogPath(view, ElementAddress::Direct(followPath), "can not find Transform parentPath by:");
  // Returning here means that when both paths are wrong only the followed one is logged.
  if (!followed) return;
  Transform* own =
      FindOrLogPath(view, ElementAddress::Direct(ownPath), "can not find Transform childPath by:");
  if (own) own->SetPosition(followed->GetPosition());
}

// The z scale is set to 1 along with x and y, so an earlier z scale is lost.
void SetScale(ViewScript& view, Address address, float x, float y) {
  RequireElement(view, address).SetLocalScale({x, y, 1});
}

void SetSizeDelta(ViewScript& view, Address address, float width, float height) {
  // Two cases are kept apart: an element that is not found is logged and skipped, while one that
  // is found but is no rectangle goes to Require.
  if (Transform* element = FindOrLogPath(view, address))
    Require(element->AsRect()).SetSizeDelta({width, height});
}

// Returns the size delta, which equals the real height only where the vertical anchors coincide;
// with stretched anchors it is the difference from the anchored area.
float GetSizeDeltaHeight(ViewScript& view, Address address) {
  Transform* element = FindOrLogPath(view, address);
  return element ? Require(element->AsRect()).GetSizeDelta().y : 0;
}

// One frame's share of a continuous turn.
void RotateOneStep(Transform& element, float x, float y, float z, float speed) {
  // Scaling by the frame time keeps the turn independent of the frame rate: (0, 90, 0) at speed 2
  // with a delta of 0.02 gives a step of (0, 3.6, 0). A script has to call this every frame for a
  // steady turn.
  const Quaternion step = RotationFromEuler(Vector3(x, y, z) * Clock::Delta() * speed);
  // Quaternion products depend on their order; the step stands on the right, so it is applied
  // within the current rotation, about the element's own axes.
  element.SetLocalRotation(element.GetLocalRotation() * step);
}

// The search starts at the element's own object and goes up, so a canvas on the element itself is
// found before one above it.
Canvas* GetContainSelfCanvas(ViewScript&, Transform& transform) {
  return transform.GetHolon()->GetComponentInParent<Canvas>();
}

// Gives the element's position in the local space of its nearest canvas, despite the script name
// that speaks of a screen position.
Vector2 GetCanvasPosition(ViewScript& view, Transform& element) {
  const Canvas& canvas = Require(GetContainSelfCanvas(view, element));
  // The camera may be null here, as on the layer canvases the manager makes, which are overlays
  // and get no camera component.
  Camera* camera = canvas.GetHolon()->GetComponent<Camera>();
  // The element's world position is passed as the screen point. If the conversion yields nothing
  // the result is (0, 0), the same as for an element at the canvas's origin.
  return ScreenToLocalPoint(*canvas.GetTransform(), element.GetPosition(), camera).value_or(Vector2());
}

// Looks only on the transform's own object and adds no group where none exists; a missing one is
// logged and the alpha dropped.
void SetGroupAlpha(ViewScript&, Transform& transform, float alpha) {
  CanvasGroup* group = transform.GetHolon()->GetComponent<CanvasGroup>();
  if (LogIfMissing(group, "Can not find CanvasGroup,SetCanvasGroupAlpha")) group->SetAlpha(alpha);
}

// Marking leaves the layout work for later, which suits several changes in one frame.
void MarkLayout(RectTransform& element) { LayoutRebuilder::MarkForRebuild(&element); }
// Rebuilding at once costs more, but sizes can be read right after the call.
void RebuildLayout(RectTransform& element) { LayoutRebuilder::RebuildNow(&element); }

// The wrapper decides how a script names the element, while the function inside decides what
// happens to it. One function can therefore back several members, as SetScale does for
// SetHolonScale and SetHolonScaleByOPath.
const Kind& kPlacementMembers = Extend<ViewScript>()
                                    .Method("SetHolonPos", Direct<ResetAndMove>)
                                    .Method("SetLocalPositionByOPath", ByOrgin<MoveByOPath>)
                                    .Method("SetHolonLocalPositiionOrgin", OriginDirect<Move>)
                                    .Method("SetHolonLocalPositiionByTransform", &MoveTransform)
                                    .Method("GetHolonLocalPositiionXByTransform", &GetLocalCoordinate<0>)
                                    .Method("GetHolonLocalPositiionYByTransform", &GetLocalCoordinate<1>)
                                    .Method("GetHolonPositiionXByTransform", &GetWorldCoordinate<0>)
                                    .Method("GetHolonPositiionYByTransform", &GetWorldCoordinate<1>)
                                    .Method("SetFollowPosition", &SetFollowPosition)
                                    .Method("SetHolonScale", Direct<SetScale>)
                                    .Method("SetHolonScaleByOPath", ByOrgin<SetScale>)
                                    .Method("SetHolonSizeDelta", Direct<SetSizeDelta>)
                                    .Method("SetHolonSizeDeltaOrgin", OriginDirect<SetSizeDelta>)
                                    .Method("GetHolonSizeDeltaHeight", Direct<GetSizeDeltaHeight>)
                                    .Method("GetHolonSizeDeltaHeightOrgin", OriginDirect<GetSizeDeltaHeight>)
                                    .Method("SetRotate_XYZ_ByName", ByName<RotateOneStep>)
                                    .Method("GetContainSelfCanvas", &GetContainSelfCanvas)
                                    .Method("GetRectTransformScreenPos", ByName<GetCanvasPosition>)
                                    .Method("SetCanvasGroupAlphaByTransform", &SetGroupAlpha)
                                    .Method("MarkRectTransformLayoutForRebuild", ByName<MarkLayout>)
                                    .Method("MarkRectTransformLayoutForRebuildByPath", ByPath<MarkLayout>)
                                    .Method("MarkRectTransformLayoutForRebuildByOrgin", ByOrgin<MarkLayout>)
                                    .Method("ForceRebuildLayoutImmediate", ByName<RebuildLayout>)
                                    .Method("ForceRebuildLayoutImmediateByPath", ByPath<RebuildLayout>)
                                    .Method("ForceRebuildLayoutImmediateByOrgin", ByOrgin<RebuildLayout>);

}  // namespace
}  // namespace lantern
