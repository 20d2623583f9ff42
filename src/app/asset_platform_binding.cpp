/*
 * Fills the asset pipeline's table of platform functions in a single assignment, so a second call
 * sets each entry listed here again. The three file entries ask for VornSDKAndroid::Instance()
 * when they are called, not when they are bound, so binding does not need that instance yet.
 */
#include "app/asset_platform_binding.h"

#include "assets/asset_platform.h"
#include "platform/device/device_identity.h"
#include "platform/device/machine.h"
#include "platform/sdk/sdk_manager.h"
#include "platform/sdk/vorn_sdk_android.h"
#include "platform/telemetry/reports.h"

namespace lantern {

void BindAssetPlatform() {
  AssetPlatform::Get() = {
      .loadAssetFile =
          [](const std::string& file) { return VornSDKAndroid::Instance()->LoadAssetFile(file); },
      .existAssetFile =
          [](const std::string& file) { return VornSDKAndroid::Instance()->ExistAssetFile(file); },
      .copyAssetFile =
          [](const std::string& file, const std::string& targetPath) {
            return VornSDKAndroid::Instance()->CopyAssetFile(file, targetPath);
          },
      .getDeviceModel = &Machine::GetModel,
      .getDeviceId = &GetDeviceId,
      .reportGameLog = &ReportGameLog,
      .setKf = [](int customerServiceSwitch) { SDKManager::Kf = customerServiceSwitch; },
      .restartGame = &SDKManager::RestartGame,
  };
}

}  // namespace lantern
