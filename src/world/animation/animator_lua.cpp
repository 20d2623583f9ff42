/*
 * Gives scripts the animator class under "Framework". Most properties go through the same getters
 * and setters that C++ uses, so a script's assignment has their side effects: writing false to
 * `active` also stops playing. Properties that have only a setter are paired with a reader that
 * returns an empty value.
 */
#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "world/animation/animator.h"
#include "world/animation/color_filter.h"

namespace lantern {
namespace {

// What scripts may only write reads as nil.
Value Unreadable(KAnimator&) { return {}; }

// Assigning `_path` loads nothing, but decides which load answer OnLoaded accepts. `frameIndex` is
// stored unchecked, and the next step sorts it out: a negative one becomes 0, while 4 in a list of
// 4 frames shows nothing in that step, then wraps to 0 when looping or ends the play.
const Kind& kAnimatorClass =
    Describe<KAnimator>("KAnimator")
        .Exported("Framework")
        .Static("New",
                [](const std::string& name, std::shared_ptr<IKSpriteRenderer> renderer) {
                  // Create also enters the animator in the registry, which the step, IsPlaying and
                  // the destructor rely on. The name matters only when the renderer is null.
                  return KAnimator::Create(name, std::move(renderer));
                })
        .Static("Update", &KAnimator::Update)
        .StaticProperty("totalAnimators", &KAnimator::TotalAnimators)
        .Derived("_path", &KAnimator::GetPath, &KAnimator::SetPath)
        .Derived("_loadComCallBack", &KAnimator::GetLoadComCallBack, &KAnimator::SetLoadComCallBack)
        .Method("Load", &KAnimator::Load)
        .Method("Play", &KAnimator::Play)
        .Method("Stop", &KAnimator::Stop)
        .Method("GoToAndStop", &KAnimator::GoToAndStop)
        .ReadOnly("playing", &KAnimator::IsPlaying)
        .Derived("frameIndex", &KAnimator::GetFrameIndex, &KAnimator::SetFrameIndex)
        .Derived("active", &KAnimator::IsActive, &KAnimator::SetActive)
        .ReadOnly("alive", &KAnimator::IsAlive)
        .Derived("renderActive", &Unreadable, &KAnimator::SetRenderActive)
        .Derived("parent", &Unreadable, &KAnimator::SetParent)
        .Derived("position", &Unreadable, &KAnimator::SetPosition)
        .Derived("depth", &KAnimator::GetDepth, &KAnimator::SetDepth)
        .Derived("sortingLayerName", &KAnimator::GetSortingLayerName, &KAnimator::SetSortingLayerName)
        .Derived("alpha", &Unreadable, &KAnimator::SetAlpha)
        .Derived("skew", &Unreadable, &KAnimator::SetSkew)
        .Derived("reverse", &KAnimator::IsReverse, &KAnimator::SetReverse)
        .Method("Rotate", &KAnimator::Rotate)
        .ReadOnly("rect", &KAnimator::GetRect)
        .Method("Intersect", &KAnimator::Intersect)
        .Method("ClearCurrentFrame", &KAnimator::ClearCurrentFrame)
        .Method("ApplyColorFilter", &KAnimator::ApplyColorFilter)
        .Derived("callback", &KAnimator::GetCallback, &KAnimator::SetCallback)
        .Derived("nextFrameCallback", &KAnimator::GetNextFrameCallback, &KAnimator::SetNextFrameCallback)
        .Method("Reset", &KAnimator::Reset)
        .Method("Dispose", &KAnimator::Dispose);

}  // namespace
}  // namespace lantern
