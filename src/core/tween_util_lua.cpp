/*
 * Puts the script-facing tween functions into the reflection registry as statics of `TweenUtil`,
 * through one table built during static initialization.
 */
#include "core/tween_util.h"
#include "engine/reflect/describe.h"

namespace lantern {
namespace {

// `SetLoops` and `OnComplete` are each registered twice under one name. `Overload` spells out the
// signature, because the address of an overloaded function is ambiguous without it.
const Kind& kTweenUtilClass =
    Describe<TweenUtil>("TweenUtil")
        .Exported()
        .Static("TweenFloat", &TweenUtil::TweenFloat)
        .Static("TweenVector2", &TweenUtil::TweenVector2)
        .Static("TweenVector3", &TweenUtil::TweenVector3)
        .Static("SetEase", &TweenUtil::SetEase)
        .Static("SetDelay", &TweenUtil::SetDelay)
        .Static("SetLoops", Overload<void(Tween*, int)>(&TweenUtil::SetLoops))
        .Static("SetLoops", Overload<void(Tween*, int, bool)>(&TweenUtil::SetLoops))
        .Static("SetTarget", &TweenUtil::SetTarget)
        .Static("OnComplete", Overload<void(Tween*, Callback<void()>)>(&TweenUtil::OnComplete))
        .Static("OnComplete", Overload<void(Tween*, Callback<void(Value)>, Value)>(&TweenUtil::OnComplete))
        .Static("Kill", &TweenUtil::Kill)
        .Static("Pause", &TweenUtil::Pause);

}  // namespace
}  // namespace lantern
