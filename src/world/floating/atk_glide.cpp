/*
 * Plays one roll-up from activation to destruction. OnEnable writes both texts and starts the
 * count and the fade together; when the count ends, SlideLabel moves the label, and the object is
 * destroyed a moment after that. The values must be set before activation, since they are read
 * there. The tween callbacks hold handles and test them, because the object may be gone by then.
 */
#include "world/floating/atk_glide.h"

#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/text.h"

namespace lantern {
namespace {

const Kind& kAtkGlideKind = Describe<AtkGlide, Component>("AtkGlide")
                                .Opaque()
                                .Field("Text1", &AtkGlide::Text1)
                                .Field("Text2", &AtkGlide::Text2)
                                .Field("curval", &AtkGlide::curval)
                                .Field("addval", &AtkGlide::addval)
                                .Field("speed", &AtkGlide::speed)
                                .Field("OffsetCur", &AtkGlide::OffsetCur)
                                .Field("OffsetAdd", &AtkGlide::OffsetAdd)
                                .Field("OffsetStart", &AtkGlide::OffsetStart);

constexpr float kLabelY = -6;
constexpr float kLingerSeconds = 1;

// Counts a minus sign too: -25 gives 3.
int Characters(int64_t value) { return static_cast<int>(std::to_string(value).size()); }

}  // namespace

void AtkGlide::OnCreate() {
  if (Text2) _text2trf = Text2->GetTransform();
}

void AtkGlide::OnEnable() {
  // The flag is never cleared, so switching the object off and on during a run does not start a
  // second one.
  if (_running) return;
  _running = true;
  const int64_t end = int64_t{curval} + addval;
  // With 100 rising by 50 and the default offsets this is 17 * 3 + 21 * 2 - 115 = -22. The plus
  // sign is not counted.
  const float labelX =
      static_cast<float>(OffsetCur * Characters(end) + OffsetAdd * Characters(addval) - OffsetStart);
  if (Text1) Text1->SetText(std::to_string(curval));
  if (Text2) Text2->SetText("+" + std::to_string(addval));

  const Handle<AtkGlide> self = this;
  // At speed 2 the count takes 0.5 seconds and the fade below 0.25.
  Tweens::Between<int>(curval, static_cast<int>(end), 1 / speed,
                       [self](int value) {
                         if (self && self->Text1) self->Text1->SetText(std::to_string(value));
                       })
      ->SetOwner(this)
      ->SetEase(Ease::Linear)
      ->OnComplete([self, labelX] {
        if (self) self->SlideLabel(labelX);
      });
  if (auto* group = GetHolon()->GetComponent<CanvasGroup>()) {
    Tweens::OfProperty(*group, &CanvasGroup::GetAlpha, &CanvasGroup::SetAlpha, 1, 1 / (2 * speed))
        ->SetEase(Ease::OutCubic);
  }
}

void AtkGlide::SlideLabel(float x) {
  const Handle<AtkGlide> self = this;
  const auto linger = [self] {
    if (self) Destroy(self->GetHolon(), kLingerSeconds);
  };
  // Without a label there is no slide to wait for, but the object must still be destroyed.
  if (!_text2trf) return linger();
  Tweens::MoveLocal(*_text2trf, {x, kLabelY, 0}, 1 / speed)->SetEase(Ease::OutQuad)->OnComplete(linger);
}

}  // namespace lantern
