// The member of a view that switches an element's press scaling.
#include "ui/addressed_member.h"
#include "widgets/buttons/click_scale.h"

namespace lantern {
namespace {

void SetClickScaleEnabled(Transform& element, bool enabled) {
  if (ClickScale* scale = element.GetHolon()->GetComponent<ClickScale>()) scale->SetEnabled(enabled);
}

const Kind& kClickScaleMembers =
    Extend<ViewScript>().Method("SetClickScaleComponentEnable", ByName<SetClickScaleEnabled>);

}  // namespace
}  // namespace lantern
