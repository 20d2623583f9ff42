/*
 * Publishes two effect types to scripts while the program's static objects are being set up.
 * Scripts make an effect through a factory that returns a shared pointer, then drive it by the
 * bound methods and properties, while an emit target is built directly and can only be read
 * afterwards.
 */
#include "engine/reflect/describe.h"
#include "world/animation/animator.h"
#include "world/effect/k_effect.h"

namespace lantern {
namespace {

using Target = KEffect::EmitTarget;

// Scripts may construct it with one integer or two. Both properties have a getter alone, so a
// target keeps what its constructor gave it as far as scripts can tell.
const Kind& kEmitTargetClass = Describe<Target>("EmitTarget")
                                   .Exported("Framework.KEffect")
                                   .Constructor<int, int>()
                                   .Constructor<int>()
                                   .ReadOnly("targetId", &Target::GetTargetId)
                                   .ReadOnly("position", &Target::GetPosition);

// SetParent has two C++ overloads, so each binding must pick one by signature: the method takes
// four integers, the "parent" property a Transform.
const Kind& kEffectClass =
    Describe<KEffect>("KEffect")
        .Exported("Framework")
        // The name is for the caller's eyes only.
        .Static("New", [](const std::string&) { return std::make_shared<KEffect>(); })
        .Method("Load", &KEffect::Load)
        .Method("Play", &KEffect::Play)
        .Method("SetParent", Overload<void(int, int, int, int)>(&KEffect::SetParent))
        .Method("Emit", &KEffect::Emit)
        .Method("Reset", &KEffect::Reset)
        .Method("Dispose", &KEffect::Dispose)
        .Derived("position", &KEffect::GetPosition, &KEffect::SetPosition)
        .Derived("active", &KEffect::IsActive, &KEffect::SetActive)
        .Derived("depth", &KEffect::GetDepth, &KEffect::SetDepth)
        .Derived("sortingLayerName", &KEffect::GetSortingLayerName, &KEffect::SetSortingLayerName)
        .Derived("parent", &KEffect::GetParent, Overload<void(Transform*)>(&KEffect::SetParent))
        .Derived("offsetY", &KEffect::GetOffsetY, &KEffect::SetOffsetY)
        .Derived("missileOffsetY", &KEffect::GetMissileOffsetY, &KEffect::SetMissileOffsetY)
        .Field("depthOffset", &KEffect::depthOffset)
        .Field("resetCallback", &KEffect::resetCallback)
        .Field("disposeCallback", &KEffect::disposeCallback)
        .ReadOnly("effect2d", &KEffect::GetEffect2d);

}  // namespace
}  // namespace lantern
