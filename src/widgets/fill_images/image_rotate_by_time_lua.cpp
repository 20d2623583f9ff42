/*
 * Describes the two timed fills, one exported with its callback and the other with its fields
 * alone.
 */
#include "engine/reflect/describe.h"
#include "widgets/fill_images/image_rotate_by_time.h"

namespace lantern {
namespace {

using Rotate = ImageRotateByTime;

// `rotationCallBack` is emptied when it fires, so it has to be set again for another round.
// Calling OnDestroy by name merely drops the callback.
const Kind& kImageRotateByTimeKind = Describe<Rotate, Component>("ImageRotateByTime")
                                         .Exported()
                                         .Field("needTime", &Rotate::needTime)
                                         .Field("isExcute", &Rotate::isExcute)
                                         .Variable("rotationCallBack", &Rotate::rotationCallBack)
                                         .Method("OnDestroy", &Rotate::OnDestroy);

// Templates set it up; scripts have nothing to call.
const Kind& kImageRotationByTimeKind = Describe<ImageRotationByTime, Component>("ImageRotationByTime")
                                           .Field("needTime", &ImageRotationByTime::needTime)
                                           .Field("isExcute", &ImageRotationByTime::isExcute);

}  // namespace
}  // namespace lantern
