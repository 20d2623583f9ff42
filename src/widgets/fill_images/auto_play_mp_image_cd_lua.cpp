#include "engine/reflect/describe.h"
#include "engine/scene/holon.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "widgets/fill_images/auto_play_mp_image_cd.h"

namespace lantern {
namespace {

using Bar = AutoPlayMpImageCD;

// Views drive it; scripts do not get a class table.
const Kind& kAutoPlayMpImageCDKind =
    Describe<Bar, Component>("AutoPlayMpImageCD")
        .Field("obj", &Bar::obj)
        .Field("imageBegin", &Bar::imageBegin)
        .Field("imageEnd", &Bar::imageEnd)
        .Field("ShowText", &Bar::ShowText)
        .Method("SetEndTime", &Bar::SetEndTime, Defaults(1.0, 1.0, 1.0, 1.0f, 0.0f, 1.0f, true));

}  // namespace
}  // namespace lantern
