/*
 * Describes the curve clock, the shared tween base and the six concrete tweens to the reflection
 * layer, which makes their members reachable by name. The concrete kinds give the base as their
 * parent, while the clock and the base give Component. The descriptions are initialisers of
 * namespace-scope references, so no function here has to be called to make them. The quoted names
 * are separate from the C++ ones, so renaming a member does not rename what users of the
 * description look up.
 */
#include "engine/reflect/describe.h"
#include "widgets/curve_tweens/simple_curve_tweens.h"

namespace lantern {
namespace {

using Clock = SimpleCurveTweenCurve;
using Base = SimpleCurveTweenBase;

// The clock's own code only reads Loop, AnimationCurve and GroupId, but writes the six variables
// itself. A Value set from outside therefore lasts only until the next frame on which the clock
// runs.
const Kind& kClockKind = Describe<Clock, Component>("SimpleCurveTweenCurve")
                             .Exported()
                             .Field("Loop", &Clock::Loop)
                             .Field("AnimationCurve", &Clock::AnimationCurve)
                             .Field("GroupId", &Clock::GroupId)
                             .Variable("Value", &Clock::Value)
                             .Variable("beginTime", &Clock::beginTime)
                             .Variable("beginValue", &Clock::beginValue)
                             .Variable("finishTime", &Clock::finishTime)
                             .Variable("finishValue", &Clock::finishValue)
                             .Method("ReStart", &Clock::ReStart)
                             .Method("Add", &Clock::Add)
                             .Method("Remove", &Clock::Remove)
                             .Static("GetCurveByGroupId", &Clock::GetCurveByGroupId);

// IsInvalid, Init and UpdateValue are virtual, so these member pointers reach the override of the
// actual tween, and the derived kinds need not list them again.
const Kind& kBaseKind = Describe<Base, Component>("SimpleCurveTweenBase")
                            .Exported()
                            .Field("Curve", &Base::Curve)
                            .Field("CurveGroupId", &Base::CurveGroupId)
                            .Variable("finish", &Base::finish)
                            .Method("IsInvalid", &Base::IsInvalid)
                            .Method("Init", &Base::Init)
                            .Method("Play", &Base::Play)
                            .Method("RePlay", &Base::RePlay)
                            .Method("UpdateValue", &Base::UpdateValue)
                            .Method("SetAsBegin", &Base::SetAsBegin)
                            .Method("SetAsFinish", &Base::SetAsFinish)
                            .Method("AddOnFinish", &Base::AddOnFinish)
                            .Method("RemoveOnFinish", &Base::RemoveOnFinish)
                            .Method("DoFinish", &Base::DoFinish);

using AnchoredPosition = SimpleCurveTweenAnchoredPosition;
// The one tween whose `begin` is an input; the others that have one read it from the element in
// Init. The distance is worked out in Init too, so a SetBegin or SetEnd after that needs another
// Init for the full distance to follow.
const Kind& kAnchoredPositionKind = Describe<AnchoredPosition, Base>("SimpleCurveTweenAnchoredPosition")
                                        .Exported()
                                        .Field("target", &AnchoredPosition::target)
                                        .Field("begin", &AnchoredPosition::begin)
                                        .Field("end", &AnchoredPosition::end)
                                        .Method("SetBegin", &AnchoredPosition::SetBegin)
                                        .Method("SetEnd", &AnchoredPosition::SetEnd);

using ColorTween = SimpleCurveTweenColor;
// A channel that already equalled `end` at Init stays still, even if SetEnd changes it later.
const Kind& kColorKind = Describe<ColorTween, Base>("SimpleCurveTweenColor")
                             .Exported()
                             .Field("target", &ColorTween::target)
                             .Field("end", &ColorTween::end)
                             .Method("SetEnd", &ColorTween::SetEnd);

using Move = SimpleCurveTweenMove;
// There is no target to set, since the move acts on the transform of its own object.
const Kind& kMoveKind = Describe<Move, Base>("SimpleCurveTweenMove")
                            .Exported()
                            .Field("end", &Move::end)
                            .Method("SetEnd", &Move::SetEnd);

using Rotation = SimpleCurveTweenRotation;
// Like the move, it acts on its own object, and Init chooses the turning axes.
const Kind& kRotationKind = Describe<Rotation, Base>("SimpleCurveTweenRotation")
                                .Exported()
                                .Field("end", &Rotation::end)
                                .Method("SetEnd", &Rotation::SetEnd);

using Scale = SimpleCurveTweenScale;
// `type` is a plain number in ScaleType's order, from 0 for Both to 6 for Y_Z. Any other number
// selects no axis, and the scale read by Init is written back.
const Kind& kScaleKind = Describe<Scale, Base>("SimpleCurveTweenScale")
                             .Exported()
                             .Field("type", &Scale::type)
                             .Method("SetType", &Scale::SetType);

using Size = SimpleCurveTweenSize;
// As with the anchored position, the distance dates from the last Init.
const Kind& kSizeKind = Describe<Size, Base>("SimpleCurveTweenSize")
                            .Exported()
                            .Field("target", &Size::target)
                            .Field("end", &Size::end)
                            .Method("SetEnd", &Size::SetEnd);

}  // namespace
}  // namespace lantern
