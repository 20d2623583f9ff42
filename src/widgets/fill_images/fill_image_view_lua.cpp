// The members of a view that run its cool-down and fill images.
#include "ui/addressed_member.h"
#include "widgets/fill_images/auto_play_image_cd.h"
#include "widgets/fill_images/auto_play_mp_image_cd.h"
#include "widgets/fill_images/play_image_fill_amount.h"

namespace lantern {
namespace {

using Address = const ElementAddress&;

// A missing element is logged by the lookup; an element without the component fails the call.
template <class T>
T* ComponentAt(ViewScript& view, Address address) {
  Transform* element = view.FindElement(address);
  // On null the callers below do nothing.
  return element ? &Require(element->GetHolon()->GetComponent<T>()) : nullptr;
}

// The view and the address pick the component; the other arguments go on to it unchanged and in
// the same order.
void SetFilText(ViewScript& view, Address address, float onTime, float endTime, float time, int fillMethod,
                float amount) {
  if (auto* fill = ComponentAt<PlayImageFillAmount>(view, address))
    fill->SetFilText(onTime, endTime, time, fillMethod, amount);
}

// The numbers convert to one another implicitly, so a swapped pair would still compile. Keep the
// order in step with the component's method.
void SetFillaMount(ViewScript& view, Address address, float onTime, float endTime, float lastTime,
                   int fillMethod, float amount, float gameBeginTime) {
  if (auto* fill = ComponentAt<PlayImageFillAmount>(view, address))
    fill->SetFillaMount(onTime, endTime, lastTime, fillMethod, amount, gameBeginTime);
}

// `targetX` arrives as the bar's `totalPosX`, the marker's x at a fill of 1.
void SetEndTime(ViewScript& view, Address address, float left, double now, double last, double total,
                float targetX, float minFill, float maxFill, bool showText) {
  if (auto* bar = ComponentAt<AutoPlayMpImageCD>(view, address))
    bar->SetEndTime(left, now, last, total, targetX, minFill, maxFill, showText);
}

// The ByName entries name the component or its member function directly, while the ByOrgin ones go
// through the functions above. The script names differ from the C++ ones: SetImageCDAtTimeByOrgin
// leads to SetFilText, SetImageCDFillByOrgin to SetFillaMount and SetMpByOrgin to SetEndTime. No
// defaults are given here, unlike in the components' own descriptions.
const Kind& kFillImageMembers = Extend<ViewScript>()
                                    .Method("GetImageCDTool", ByName<Itself<AutoPlayImageCD>>)
                                    .Method("SetImageCDByName", ByName<&AutoPlayImageCD::SetEndCD>)
                                    .Method("StopImageCDAnimByName", ByName<&AutoPlayImageCD::StopAnim>)
                                    .Method("SetImageCDAtTimeByOrgin", ByOrgin<SetFilText>)
                                    .Method("SetImageCDFillByOrgin", ByOrgin<SetFillaMount>)
                                    .Method("SetMpByOrgin", ByOrgin<SetEndTime>);

}  // namespace
}  // namespace lantern
