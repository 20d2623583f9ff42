/*
 * Registers FullScreen for scripts and gives its element the size of the screen, anchored at the
 * parent's lower left corner.
 */
#include "ui/full_screen.h"

#include "engine/host/screen.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"

namespace lantern {
namespace {

const Kind& kFullScreenKind = Describe<FullScreen, Component>("FullScreen")
                                  .Exported()
                                  .Field("Expand", &FullScreen::Expand)
                                  .Method("Adapt", &FullScreen::Adapt);

}  // namespace

void FullScreen::Adapt() {
  RectTransform* element = GetRectTransform();
  if (!element) return;
  element->SetAnchorMin({});
  element->SetAnchorMax({});
  element->SetPivot({});
  element->SetPosition({});
  // With both anchors on one point, the size delta is the whole size: 1920 by 1080 with Expand 10
  // gives 1930 by 1090.
  element->SetSizeDelta(Screen::GetSize() + static_cast<float>(Expand));
}

}  // namespace lantern
