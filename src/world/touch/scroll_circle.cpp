/*
 * Moves the stick to the press, holds the knob within the circle during a drag and puts the stick
 * back on release. OnStart must come first, as it finds the rect, the radius and the rest place
 * that the pointer methods use.
 */
#include "world/touch/scroll_circle.h"

#include <glm/geometric.hpp>

#include "core/services.h"
#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/ui/events/event_data.h"
#include "platform/device/mobile_phone_model.h"

namespace lantern {
namespace {

const Kind& kScrollCircleKind = Describe<ScrollCircle, ScrollView>("ScrollCircle").Opaque();

}  // namespace

void ScrollCircle::OnStart() {
  mThisRectTransform = GetRectTransform();
  const Transform* background = GetTransform()->Find("Image_RockerBG");
  const RectTransform* circle = background ? background->GetHolon()->GetRectTransform() : nullptr;
  // A circle 200 wide gives 100. Without a circle the radius is 0, which pins the knob to the
  // centre.
  mRadius = circle ? circle->GetRect().width / 2 : 0;
  GetDefaultPosition();
  // The rest place moves when the phone turns over, and the stick may be gone by then.
  if (const auto& phone = Services::mobilePhoneModel) {
    const Handle<ScrollCircle> self = this;
    phone->SetTurnCallback([self] {
      if (self) self->GetDefaultPosition();
    });
  }
}

void ScrollCircle::OnInitializePotentialDrag(PointerEventData* event) {
  if (mThisRectTransform) mThisRectTransform->SetAnchoredPosition(Require(event).pressPosition);
}

void ScrollCircle::OnDrag(PointerEventData* event) {
  ScrollView::OnDrag(event);
  const RectTransform* knob = GetContent();
  if (!knob) return;
  const Vector2 offset = knob->GetAnchoredPosition();
  // With radius 25, an offset of (30, 40) has length 50 and becomes (15, 20). A zero offset is
  // never normalized, as its length cannot exceed the radius.
  if (glm::length(offset) > mRadius) SetContentAnchoredPosition(glm::normalize(offset) * mRadius);
}

void ScrollCircle::OnPointerUp(PointerEventData*) {
  if (mThisRectTransform) mThisRectTransform->SetAnchoredPosition(mDefaultPosition);
}

// Call it while the stick is at rest, since during a press it would take the pressed place.
void ScrollCircle::GetDefaultPosition() {
  if (mThisRectTransform) mDefaultPosition = mThisRectTransform->GetAnchoredPosition();
}

}  // namespace lantern
