#include "widgets/buttons/click_scale.h"

#include "engine/reflect/describe.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace lantern {
namespace {

const Kind& kClickScaleKind = Describe<ClickScale, Component>("ClickScale")
                                  .Field("beginScale", &ClickScale::beginScale)
                                  .Field("endScale", &ClickScale::endScale)
                                  .Field("duration", &ClickScale::duration);

}  // namespace

void ClickScale::OnPointerDown(PointerEventData*) { Tweens::Scale(*GetTransform(), endScale, duration); }

void ClickScale::OnPointerUp(PointerEventData*) { Tweens::Scale(*GetTransform(), beginScale, duration); }

Vector3 ClickScale::Getter() const { return GetTransform()->GetLocalScale(); }

void ClickScale::Setter(Vector3 scale) { GetTransform()->SetLocalScale(scale); }

}  // namespace lantern
