#include "platform/device/mobile_phone_model.h"

#include "core/lua_manager.h"
#include "core/services.h"
#include "platform/sdk/vorn_sdk_android.h"

namespace lantern {

void MobilePhoneModel::Update() {
  const DeviceOrientation reading = Screen::GetDeviceOrientation();
  if (reading != DeviceOrientation::LandscapeLeft && reading != DeviceOrientation::LandscapeRight) return;
  if (reading == _currentScreenOrientation) return;
  _currentScreenOrientation = reading;
  if (const std::shared_ptr<LuaManager> luaManager = Services::luaManager) {
    luaManager->CallTableFunction("AdaptationManager", "ScreenOrienCallBack", reading);
  }
  FireDeviceOrientationCallbackCallBack();
}

std::optional<std::string> MobilePhoneModel::GetPhoneModel() const {
  return VornSDKAndroid::Instance()->GetPhoneModel();
}

void MobilePhoneModel::FireDeviceOrientationCallbackCallBack() const {
  if (const DeviceOrientationCallback callback = _turnCallback) callback();
}

}  // namespace lantern
