#include "widgets/buttons/m_button.h"

#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/graphic.h"

namespace lantern {
namespace {

const Kind& kMButtonKind =
    Describe<MButton, Button>("MButton").Field("OtherGraphics", &MButton::OtherGraphics);

}  // namespace

void MButton::DoStateTransition(State state, bool instant) {
  if (!GetHolon()->IsActiveInTree()) return;
  Button::DoStateTransition(state, instant);
}

void MButton::StartColorTween(Color tint, bool instant) {
  Graphic* target = GetTargetGraphic();
  if (!target) return;
  const float duration = instant ? 0 : GetColors().fadeDuration;
  target->CrossFadeColor(tint, duration, true, true);
  for (const Handle<Graphic>& graphic : OtherGraphics) {
    if (graphic) graphic->CrossFadeColor(tint, duration, true, true);
  }
}

}  // namespace lantern
