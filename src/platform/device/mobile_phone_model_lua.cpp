#include "engine/reflect/describe.h"
#include "platform/device/mobile_phone_model.h"

namespace lantern {
namespace {

const Kind& kMobilePhoneModelClass =
    Describe<MobilePhoneModel>("MobilePhoneModel")
        .Exported()
        .Constructor<>()
        .Method("GetName", &MobilePhoneModel::GetName)
        .Method("GetPhoneModel", &MobilePhoneModel::GetPhoneModel)
        .Method("FireDeviceOrientationCallbackCallBack",
                &MobilePhoneModel::FireDeviceOrientationCallbackCallBack)
        .Derived("TurnCallback", &MobilePhoneModel::GetTurnCallback, &MobilePhoneModel::SetTurnCallback);

}  // namespace
}  // namespace lantern
