/*
 * Describes the cool-down sweep so that its two elements and its calls can be reached by name.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "widgets/fill_images/auto_play_image_cd.h"

namespace lantern {
namespace {

using Sweep = AutoPlayImageCD;

// Defaults belong to the last parameters: SetEndCD can be given `left` alone, while CanShowCD
// still needs `showCD`.
const Kind& kAutoPlayImageCDKind =
    Describe<Sweep, Component>("AutoPlayImageCD")
        .Exported()
        .Field("image", &Sweep::image)
        .Field("ShowCD", &Sweep::ShowCD)
        .Method("SetEndCD", &Sweep::SetEndCD, Defaults(false, 4, 1.0f, int64_t(0)))
        .Method("StopAnim", &Sweep::StopAnim, Defaults(1.0f))
        .Method("CanShowCD", &Sweep::CanShowCD, Defaults(true))
        .Method("SetCountDownPostfix", &Sweep::SetCountDownPostfix)
        .Method("UdpateShow", &Sweep::UdpateShow);

}  // namespace
}  // namespace lantern
