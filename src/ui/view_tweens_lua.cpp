// The members of a view that animate its elements. A tween dies with its element; the view does not track it.
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "ui/addressed_member.h"
#include "ui/missing_element.h"

namespace lantern {
namespace {

using Address = const ElementAddress&;

// Most of these tweens are linear and ignore the time scale.
TweenPtr Steady(const TweenPtr& tween) { return tween->SetEase(Ease::Linear)->SetClock(TweenClock::Real); }
// Minus one means no end to the loops, and Yoyo plays every second one backwards.
TweenPtr Endless(const TweenPtr& tween) { return Steady(tween)->SetLoops(-1, LoopKind::Yoyo); }

// Unlike Tweens::MoveLocal and its like, these have no target.
TweenPtr LocalMove(Transform& element, Vector3 end, float duration) {
  return Tweens::OfProperty(element, &Transform::GetLocalPosition, &Transform::SetLocalPosition, end,
                            duration);
}

// The end value has z 0, so the z scale runs to 0 whatever it was before.
TweenPtr FlatScale(Transform& element, float x, float y, float duration) {
  return Tweens::OfProperty(element, &Transform::GetLocalScale, &Transform::SetLocalScale, {x, y, 0},
                            duration);
}

Color WithAlpha(Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }

// The end colour takes its red, green and blue from the graphic now, and the tween writes the
// whole colour. A colour set by others during the fade is therefore overwritten.
TweenPtr Fade(Graphic& graphic, float alpha, float duration) {
  const Color end = WithAlpha(graphic.GetColor(), alpha);
  return Tweens::OfProperty(graphic, &Graphic::GetColor, &Graphic::SetColor, end, duration);
}

// Moves to a local position whose z is 0, in contrast to TweenMoveYoyo, which keeps the element's
// own z.
TweenPtr TweenMove(Transform& element, float x, float y, float duration) {
  return Steady(LocalMove(element, {x, y, 0}, duration));
}

// Swings between the present local position and one that lies extent away. A direction of exactly
// 1 picks x, and any other value picks y: from (10, 20) with extent 5, direction 1 ends at (15,
// 20) and direction 0 at (10, 25).
TweenPtr TweenMoveYoyo(Transform& element, float extent, float direction, float duration) {
  Tweens::TogglePause(Value::Of(&element));
  Vector3 end = element.GetLocalPosition();
  (direction == 1 ? end.x : end.y) += extent;
  return Endless(LocalMove(element, end, duration));
}

void FixedTweenMove(ViewScript& view, Address address, float x, float y, float duration) {
  // Before the template has arrived the call is dropped without a log entry, whereas a missing
  // element is logged.
  if (!view.GetViewGoRoot()) return;
  if (Transform* element = FindOrLogPath(view, address, "FixedTweenMove Can not find Path:")) {
    // This move sets its own ease and runs on the physics clock, so it does not go through Steady.
    // The tween is not returned, so a script gets nothing to pass to KillGlider.
    LocalMove(*element, {x, y, 0}, duration)->SetEase(Ease::OutCubic)->SetClock(TweenClock::Physics);
  }
}

TweenPtr HolonTweenMove(ViewScript&, Transform& transform, float x, float y, float duration) {
  // Earlier tweens that target this transform end first, so that two moves do not compete. The new
  // one comes from MoveLocal and not LocalMove because it needs a target for the next call to
  // find.
  Tweens::Kill(Value::Of(&transform));
  return Tweens::MoveLocal(transform, {x, y, 0}, duration)->SetClock(TweenClock::Physics);
}

// The log entry leaves the name of a missing element blank, which shows which of the two was not
// found.
bool AreBothGiven(const RectTransform* from, const RectTransform* to) {
  if (from && to) return true;
  Logger::Error("TweenMovePosByTargetPath Can not find Name: ", from ? from->GetName() : "",
                "  TargetName : ", to ? to->GetName() : "");
  return false;
}

// The end is the target's local position, read once, so the mover does not follow a target that
// moves later. Local positions count from each element's parent, so the two meet only if their
// parents' spaces agree.
TweenPtr LocalPositionMoveTo(ViewScript&, RectTransform* from, RectTransform* to, float duration) {
  return AreBothGiven(from, to) ? Steady(LocalMove(*from, to->GetLocalPosition(), duration)) : nullptr;
}

TweenPtr PositionMoveTo(ViewScript&, RectTransform* from, RectTransform* to, float duration) {
  if (!AreBothGiven(from, to)) return nullptr;
  // World positions are used here, so the elements may have different parents.
  return Steady(Tweens::OfProperty(*from, &Transform::GetPosition, &Transform::SetPosition, to->GetPosition(),
                                   duration));
}

// Looks both elements up by the same form of address and passes them on even when null. The
// missing ones are dealt with in AreBothGiven, which kMoveTo calls before it touches either.
template <auto kMoveTo, ElementAddress (*kAddress)(std::string_view)>
TweenPtr MoveBetween(ViewScript& view, std::string_view from, std::string_view to, float duration) {
  RectTransform* mover = view.Find<RectTransform>(kAddress(from));
  return kMoveTo(view, mover, view.Find<RectTransform>(kAddress(to)), duration);
}

TweenPtr TweenScale(Transform& element, float x, float y, float duration) {
  return Steady(FlatScale(element, x, y, duration));
}

// Differs from TweenScale in leaving the ease at the library's default; it ignores the time scale
// as well.
TweenPtr TweenScaleEased(Transform& element, float x, float y, float duration) {
  return FlatScale(element, x, y, duration)->SetClock(TweenClock::Real);
}

// The element has to be a RectTransform, as a plain Transform has no size delta to animate.
TweenPtr TweenResize(ViewScript& view, Address address, float width, float height, float duration) {
  RectTransform& element = Require(RequireElement(view, address).AsRect());
  return Steady(Tweens::OfProperty(element, &RectTransform::GetSizeDelta, &RectTransform::SetSizeDelta,
                                   {width, height}, duration));
}

// Fades everything under the element's CanvasGroup through a single alpha value. An element
// without that component gives null, and the caller's message parts go to the log.
TweenPtr FadeGroup(const Transform& element, float alpha, float duration, const auto&... missMessage) {
  CanvasGroup* group = LogIfMissing(element.GetHolon()->GetComponent<CanvasGroup>(), missMessage...);
  if (!group) return nullptr;
  return Steady(Tweens::OfProperty(*group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, alpha, duration));
}

TweenPtr TweenGroupAlphaByPath(ViewScript& view, Address address, float alpha, float duration) {
  // An empty path is refused before any lookup, so it never stands for some default element.
  if (address.path.empty()) {
    Logger::Error("TweenGroupAlpha error, string.IsNullOrEmpty(path)");
    return nullptr;
  }
  const Transform* element = FindOrLogPath(view, address);
  return element ? FadeGroup(*element, alpha, duration, "Can not find CanvasGroup Path:", address.path)
                 : nullptr;
}

TweenPtr TweenGroupAlpha(ViewScript&, Transform& element, float alpha, float duration) {
  return FadeGroup(element, alpha, duration, "Can not find CanvasGroup, tsf is null");
}

// The element is required here, unlike in TweenGroupAlphaByPath, which logs a miss and returns
// null. A missing CanvasGroup is still only logged.
TweenPtr TweenGroupAlphaByOrigin(ViewScript& view, Address address, float alpha, float duration) {
  return TweenGroupAlpha(view, RequireElement(view, address), alpha, duration);
}

// Note the order of the parameters, end before start. With endAlpha 1 and startAlpha 0.2 the image
// jumps to 0.2 and then swings between 0.2 and 1. The colour must be set before the tween is made,
// as the tween sets out from the current colour.
TweenPtr TweenAlphaYoyo(Image& image, float endAlpha, float startAlpha, float duration) {
  image.SetColor(WithAlpha(image.GetColor(), startAlpha));
  return Endless(Fade(image, endAlpha, duration));
}

// Works on an element's Text only; one that has just an image is logged as a miss and gives null.
TweenPtr TweenFade(ViewScript& view, Address address, float alpha, float duration) {
  Text* label = RequireElement(view, address).GetHolon()->GetComponent<Text>();
  if (!LogIfMissing(label, "Can not find Text Path:", address.path)) return nullptr;
  return Steady(Fade(*label, alpha, duration));
}

// Ease and clock stay at the library's defaults, and the tween is not handed back to the script.
void Rotate(Transform& element, float x, float y, float z, float duration) {
  Tweens::Rotate(element, {x, y, z}, duration);
}

TweenPtr FollowPath(Transform& element, const std::vector<float>& xs, const std::vector<float>& ys,
                    const std::vector<float>& zs, float duration, PathKind kind) {
  std::vector<Vector3> waypoints;
  // The length of xs decides the number of waypoints, so ys and zs must be at least as long, and
  // any surplus in them is ignored. For xs {0, 5}, ys {1, 2} and zs {0, 0} the path is (0, 1, 0),
  // (5, 2, 0).
  for (int i = 0; i < std::ssize(xs); ++i) waypoints.emplace_back(xs[i], ElementAt(ys, i), ElementAt(zs, i));
  return Tweens::FollowLocalPath(element, std::move(waypoints), duration, kind)->SetEase(Ease::Linear);
}

// Accepts null, so a script can pass on the result of a tween that was never made because its
// element was missing.
void KillGlider(ViewScript&, Tween* tween) {
  if (tween) tween->Kill();
}

// TweenGroupAlpha is registered twice, once for an address and once for the element itself, so the
// two parameter lists must stay distinct. TweenScaleByRectName differs from the other scale
// members in its ease as well as in its lookup.
const Kind& kTweenMembers =
    Extend<ViewScript>()
        .Method("TweenMove", Direct<TweenMove>)
        .Method("TweenMoveYoyo", ByName<TweenMoveYoyo>)
        .Method("FixedTweenMove", Direct<FixedTweenMove>)
        .Method("HolonTweenMove", &HolonTweenMove)
        .Method("SetlocalPosition", [](ViewScript&, Transform& transform,
                                       Vector3 position) { transform.SetLocalPosition(position); })
        .Method("LocalPositionMoveTo", &LocalPositionMoveTo)
        .Method("TweenMoveToLocalPosByName", &MoveBetween<LocalPositionMoveTo, ElementAddress::ByName>)
        .Method("TweenMoveToLocalPosByPath", &MoveBetween<LocalPositionMoveTo, ElementAddress::ByPath>)
        .Method("PositionMoveTo", &PositionMoveTo)
        .Method("TweenMovePosByName", &MoveBetween<PositionMoveTo, ElementAddress::ByName>)
        .Method("TweenMovePosByPath", &MoveBetween<PositionMoveTo, ElementAddress::ByPath>)
        .Method("TweenScale", Direct<TweenScale>)
        .Method("TweenScaleByOPath", ByOrgin<TweenScale>)
        .Method("TweenScaleByRectName", ByName<TweenScaleEased>)
        .Method("TweenResize", Direct<TweenResize>)
        .Method("TweenGroupAlpha", Direct<TweenGroupAlphaByPath>)
        .Method("TweenGroupAlpha", &TweenGroupAlpha)
        .Method("TweenGroupAlphaByOPath", ByOrgin<TweenGroupAlphaByOrigin>)
        .Method("TweenRectAlphaYoyoPlay", ByName<TweenAlphaYoyo>)
        .Method("TweenFade", Direct<TweenFade>)
        .Method("GliderDoRotate", Direct<Rotate>)
        .Method("GliderDoRotateByName", ByName<Rotate>)
        .Method("GliderDoPath", Direct<FollowPath>)
        .Method("KillGlider", &KillGlider);

}  // namespace
}  // namespace lantern
