#include "platform/platform_services.h"

#include "assets/asset_platform.h"
#include "core/logger.h"
#include "engine/scene/holon.h"
#include "platform/crash/crash_guard.h"
#include "platform/device/device_identity.h"
#include "platform/device/machine.h"
#include "platform/sdk/sdk_call_back.h"
#include "platform/sdk/sdk_manager.h"
#include "platform/sdk/vorn_sdk_android.h"
#include "platform/socket/lua_socket_client.h"
#include "platform/telemetry/reports.h"

namespace lantern {

void ConnectAssetPipeline() {
  AssetPlatform::Get() = {
      .loadAssetFile =
          [](const std::string& file) { return VornSDKAndroid::Instance()->LoadAssetFile(file); },
      .existAssetFile =
          [](const std::string& file) { return VornSDKAndroid::Instance()->ExistAssetFile(file); },
      .copyAssetFile =
          [](const std::string& file, const std::string& target) {
            return VornSDKAndroid::Instance()->CopyAssetFile(file, target);
          },
      .getDeviceModel = &Machine::GetModel,
      .getDeviceId = &GetDeviceId,
      .reportGameLog = &ReportGameLog,
      .setKf = [](int kf) { SDKManager::Kf = kf; },
      .restartGame = &SDKManager::RestartGame,
  };
}

void CreateSdkObject() {
  constexpr char kName[] = "QueltSDK";
  if (Holon* old = Holon::Find(kName)) {
    DestroyNow(old);
    Logger::Warn("destory old sdk object");
  }
  Holon::Create(kName)->AddComponent<SDKCallBack>();
}

void ReleaseScriptServices() {
  LuaSocketClient::DisposeAll();
  CrashGuard::ReleaseLogCallbacks();
}

}  // namespace lantern
