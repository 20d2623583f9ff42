/*
 * Registers the fill component for reflection with its two element handles, its two setters and
 * its redraw; the defaults match the last parameters of each setter, from the fill method on.
 */
#include "engine/reflect/describe.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/text.h"
#include "widgets/fill_images/play_image_fill_amount.h"

namespace lantern {
namespace {

using Fill = PlayImageFillAmount;

const Kind& kPlayImageFillAmountKind =
    Describe<Fill, Component>("PlayImageFillAmount")
        .Exported()
        .Field("image", &Fill::image)
        .Field("ShowTime", &Fill::ShowTime)
        .Method("SetFilText", &Fill::SetFilText, Defaults(0, 1.0f))
        .Method("SetFillaMount", &Fill::SetFillaMount, Defaults(0, 1.0f, 0.0f))
        .Method("UpdateShow", &Fill::UpdateShow);

}  // namespace
}  // namespace lantern
